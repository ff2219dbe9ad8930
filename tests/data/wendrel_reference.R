# Reference figures for the Procrustes program: a target of nine points in
# three dimensions and a mobile configuration that holds eight of them, in
# another order, turned with a reflection, scaled, shifted and disturbed a
# little, and two points of its own. Writes wendrel-target.vec and
# wendrel-mobile.vec; the fit comes from vegan's procrustes, checked
# against the rotation from a singular value decomposition.
# Run: Rscript wendrel_reference.R > wendrel_reference.txt
suppressMessages(library(vegan))
set.seed(20)
X <- matrix(round(runif(27, -3, 3), 4), ncol = 3)
tl <- sprintf("P%02d ", 1:9)
th <- c("RED ", "BLUE", "GREN", "BLUE", "    ", "RED ", "GREN", "BLUE", "WHIT")
Q <- qr.Q(qr(matrix(rnorm(9), 3)))
if (det(Q) > 0) Q[, 1] <- -Q[, 1]
ord <- c(5, 2, 8, 1, 3, 7, 4, 6)
shift <- matrix(c(2, -1, 0.5), nrow = 8, ncol = 3, byrow = TRUE)
Yc <- 1.7 * X[ord, ] %*% Q + shift + matrix(rnorm(24, sd = 0.05), ncol = 3)
Y <- round(rbind(Yc, matrix(runif(6, -3, 3), ncol = 3)), 4)
ml <- c(tl[ord], "X01 ", "X02 ")
mh <- c(th[ord], "RED ", "BLUE")
mh[5] <- "RED "  # P03 is GREN in the target: a clash of colours

vec <- function(file, heading, size, acr, half, x) {
  rows <- sprintf("%s%s%12.4f%12.4f%12.4f", acr, half, x[, 1], x[, 2], x[, 3])
  writeBin(charToRaw(paste0(paste(c(heading, size, rows), collapse = "\r\n"), "\r\n")), file)
}
vec("wendrel-target.vec", "Target: nine made-up points", "  9  3 40 0.200000000    ", tl, th, X)
vec("wendrel-mobile.vec",
    "Mobile: the same points turned, reflected, scaled, shifted and disturbed a little, with two more",
    " 10  3", ml, mh, Y)

Xc <- X[ord, ]
Ym <- Y[1:8, ]
p <- procrustes(Xc, Ym, scale = TRUE, symmetric = FALSE)
s <- svd(t(scale(Xc, scale = FALSE)) %*% scale(Ym, scale = FALSE))
stopifnot(isTRUE(all.equal(s$v %*% t(s$u), p$rotation, tolerance = 1e-12)))
fitted <- p$scale * sweep(Y, 2, colMeans(Ym)) %*% p$rotation +
  matrix(colMeans(Xc), nrow(Y), 3, byrow = TRUE)
stat <- p$ss / sum(scale(Xc, scale = FALSE)^2)
before <- sum(sqrt(rowSums((Xc - Ym)^2)))
after <- 0
for (it in 1:9) {
  im <- match(tl[it], ml)
  if (!is.na(im)) after <- after + sqrt(sum((X[it, ] - fitted[im, ])^2))
}
out <- function(name, v) cat(name, length(v), sprintf("%.17g", v), "\n")
out("scale", p$scale)
out("statistic", stat)
out("before", before)
out("after", after)
out("determinant", det(p$rotation))
out("fitted", t(fitted))

# Fits of rank below the dimension: the smallest eigenvalue of C C' is zero
# but for rounding. The suite's own road on its sample: trennow on
# EURODIST.DIS in 5 dimensions (wendrel-euro-target.vec), fostrel from that
# start in 2 dimensions and 100 cycles (wendrel-euro-mobile.vec), the mobile
# padded with zeroes. And twelve points of coordinates about 100 against a
# mobile whose third column is zero, written in the exponent form that
# keeps their digits in any unit (wendrel-plane-*.vec).
readVec <- function(file) {
  l <- readLines(file)
  n <- as.integer(substr(l[2], 1, 3))
  p <- as.integer(substr(l[2], 4, 6))
  t(sapply(l[2 + 1:n], function(r) as.numeric(substring(r, 9 + 12 * (0:(p - 1)), 8 + 12 * (1:p)))))
}
fit <- function(name, X, Y) {
  Y <- cbind(Y, matrix(0, nrow(Y), ncol(X) - ncol(Y)))
  p <- procrustes(X, Y, scale = TRUE, symmetric = FALSE)
  s <- svd(t(scale(X, scale = FALSE)) %*% scale(Y, scale = FALSE))
  stopifnot(isTRUE(all.equal(sum(s$d)^2 / sum(scale(Y, scale = FALSE)^2) / sum(scale(X, scale = FALSE)^2),
                             1 - p$ss / sum(scale(X, scale = FALSE)^2))))
  out(paste0(name, "_scale"), p$scale)
  out(paste0(name, "_statistic"), p$ss / sum(scale(X, scale = FALSE)^2))
}
fit("euro", readVec("wendrel-euro-target.vec"), readVec("wendrel-euro-mobile.vec"))
set.seed(7)
P <- matrix(round(runif(36, -100, 100), 4), ncol = 3)
Q <- qr.Q(qr(matrix(rnorm(9), 3)))
M <- P %*% Q
F <- cbind(0.25 * M[, 1:2] + matrix(rnorm(24, sd = 2), ncol = 2) + 30, 0)
vecE <- function(file, heading, x) {
  rows <- sprintf("P%02d     %s", 1:nrow(x), apply(x, 1, function(r) paste(sprintf("%12.5E", r), collapse = "")))
  writeBin(charToRaw(paste0(paste(c(heading, sprintf("%3d%3d", nrow(x), ncol(x)), rows), collapse = "\r\n"), "\r\n")),
           file)
}
vecE("wendrel-plane-target.vec", "Twelve points of coordinates about 100", P)
vecE("wendrel-plane-mobile.vec", "The same points turned, shrunk and disturbed, in a plane", F)
fit("plane", readVec("wendrel-plane-target.vec"), readVec("wendrel-plane-mobile.vec"))
