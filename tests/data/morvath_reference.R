# Reference figures for the three-way scaling program, and the data files
# they belong to. A group space and weights of individuals give each
# individual's distances; the weights and the normalised, centred
# coordinates that the model implies are what the program must recover.
# The cycle tables come from an implementation of the same alternating
# least squares in R's own matrix algebra, with its own Wichmann-Hill
# generator in single precision.
# Run in tests/data: Rscript morvath_reference.R > morvath_reference.txt
out <- function(name, v) cat(name, length(v), sprintf("%.17g", v), "\n")
rows <- function(m) as.vector(t(m))

# Wichmann-Hill from seeds 1, 1, 1, summed in single precision.
f32 <- function(x) readBin(writeBin(x, raw(), size = 4), "double", size = 4)
seeds <- c(1, 1, 1)
uniran <- function() {
  ix <- 171 * (seeds[1] %% 177) - 2 * (seeds[1] %/% 177)
  iy <- 172 * (seeds[2] %% 176) - 35 * (seeds[2] %/% 176)
  iz <- 170 * (seeds[3] %% 178) - 63 * (seeds[3] %/% 178)
  if (ix < 0) ix <- ix + 30269
  if (iy < 0) iy <- iy + 30307
  if (iz < 0) iz <- iz + 30323
  seeds <<- c(ix, iy, iz)
  s <- f32(ix / 30269)
  s <- f32(s + f32(iy / 30307))
  s <- f32(s + f32(iz / 30323))
  s - trunc(s)
}
randomRows <- function(n, ndim) {
  m <- matrix(0, n, ndim)
  for (i in 1:n) for (t in 1:ndim) m[i, t] <- uniran()
  m
}

# Double-centred -d*d/2 of each individual, scaled to unit sum of squares.
scalarProducts <- function(d) {
  p <- d
  n <- dim(d)[2]
  J <- diag(n) - matrix(1 / n, n, n)
  for (l in 1:dim(d)[1]) {
    b <- -0.5 * J %*% (d[l, , ]^2) %*% J
    s <- sqrt(sum(b^2))
    p[l, , ] <- if (s > 0) b / s else 0
  }
  p
}

als <- function(d, ndim, errtol = 1e-6, ncyc = 20, A = NULL, B = NULL, C = NULL, icyc0 = 0,
                inverse = function(G) chol2inv(chol(G))) {
  K <- dim(d)[1]
  N <- dim(d)[2]
  p <- scalarProducts(d)
  pm <- p * (abs(p) >= 1e-11)
  first <- c(is.null(A), is.null(B), is.null(C))
  seeds <<- c(1, 1, 1)
  if (is.null(A)) A <- randomRows(K, ndim)
  if (is.null(B)) B <- randomRows(N, ndim)
  if (is.null(C)) C <- randomRows(N, ndim)
  if (!any(first)) first <- c(TRUE, TRUE, TRUE)
  solve3 <- function(R, G) R %*% inverse(G)
  upA <- function() {
    R <- matrix(0, K, ndim)
    for (i in 1:K) R[i, ] <- colSums(B * (pm[i, , ] %*% C))
    X <- solve3(R, crossprod(B) * crossprod(C))
    dev <- mean((A - X)^2); A <<- X; dev
  }
  upB <- function() {
    R <- matrix(0, N, ndim)
    for (i in 1:K) R <- R + sweep(pm[i, , ] %*% C, 2, A[i, ], "*")
    X <- solve3(R, crossprod(A) * crossprod(C))
    dev <- mean((B - X)^2); B <<- X; dev
  }
  upC <- function() {
    R <- matrix(0, N, ndim)
    for (i in 1:K) R <- R + sweep(t(pm[i, , ]) %*% B, 2, A[i, ], "*")
    X <- solve3(R, crossprod(A) * crossprod(B))
    dev <- mean((C - X)^2); C <<- X; dev
  }
  err <- function() {
    s <- 0
    for (i in 1:K) {
      r <- B %*% diag(A[i, ], ndim) %*% t(C) - p[i, , ]
      r[abs(r) < 1e-11] <- 1e-11
      s <- s + sum(r^2)
    }
    s / (K * N * N)
  }
  dev <- c(0, 0, 0)
  icyc <- icyc0 + 1
  if (first[1]) dev[1] <- upA()
  if (first[2]) dev[2] <- upB()
  if (first[3]) dev[3] <- upC()
  table <- NULL
  repeat {
    e <- err()
    table <- rbind(table, c(icyc, dev, e))
    if (e > errtol && icyc < ncyc + icyc0) {
      icyc <- icyc + 1
      dev <- c(upA(), upB(), upC())
    } else break
  }
  C <- sweep(C, 2, colMeans(C))
  s <- colSums(C^2)
  s[s < 1e-11] <- 1
  C <- sweep(C, 2, sqrt(s), "/")
  B <- C
  upA()
  # The first individual's weights decreasing, of equal ones the later first.
  ord <- order(-A[1, ], -(1:ndim))
  list(table = table, final = err(), A = A[, ord, drop = FALSE], C = C[, ord, drop = FALSE])
}

weightedDistances <- function(X, W) {
  d <- array(0, c(nrow(W), nrow(X), nrow(X)))
  for (l in 1:nrow(W)) d[l, , ] <- as.matrix(dist(sweep(X, 2, sqrt(W[l, ]), "*")))
  d
}

# What the model implies: the centred coordinates scaled to unit length,
# and each individual's weights times the squared lengths over the norm of
# its scalar products; the dimensions in the program's order.
implied <- function(X, W) {
  Xc <- sweep(X, 2, colMeans(X))
  len2 <- colSums(Xc^2)
  A <- W
  for (l in 1:nrow(W)) {
    b <- Xc %*% diag(W[l, ]) %*% t(Xc)
    A[l, ] <- W[l, ] * len2 / sqrt(sum(b^2))
  }
  ord <- order(-A[1, ], -(1:ncol(W)))
  list(A = A[, ord], C = sweep(Xc, 2, sqrt(len2), "/")[, ord])
}

disFile <- function(file, title, d, values, matrices, labels) {
  con <- file(file, "wb")
  line <- function(s) writeBin(charToRaw(paste0(s, "\r\n")), con)
  line(title)
  line(sprintf("%3d%3d", dim(d)[2], dim(d)[1]))
  for (l in 1:dim(d)[1]) for (i in 2:dim(d)[2]) for (j in 1:(i - 1)) line(sprintf(values, d[l, i, j]))
  for (m in matrices) line(m)
  for (a in labels) line(a)
  close(con)
}

vecFile <- function(file, title, x, labels, cycles = NULL) {
  con <- file(file, "wb")
  line <- function(s) writeBin(charToRaw(paste0(s, "\r\n")), con)
  line(sprintf("%-80s", title))
  line(paste0(sprintf("%3d%3d", nrow(x), ncol(x)), if (is.null(cycles)) "" else sprintf("%3d", cycles)))
  for (i in 1:nrow(x)) line(paste0(sprintf("%-8s", labels[i]), paste(sprintf("%12.5f", x[i, ]), collapse = "")))
  close(con)
}

# Three dimensions, eight objects, five individuals.
X3 <- rbind(c(0, 0, 0), c(3, 0, 1), c(0, 2, 0), c(3, 2, 2), c(1, 1, 3), c(2, 3, 1), c(-1, 1, 2), c(2, -1, -1))
W3 <- rbind(c(1, 1.5, 0.6), c(2, 0.5, 1), c(0.5, 2, 1.5), c(1, 1, 0.25), c(3, 0.3, 0.7))
d3 <- weightedDistances(X3, W3)
disFile("morvath_known.dis", "Eight objects in three dimensions, five weightings", d3, "%16.9E",
        sprintf("SB%02d", 1:5), sprintf("P%02d RED ", 1:8))
r <- implied(X3, W3)
out("known_A", rows(r$A))
out("known_C", rows(r$C))

# Three subjects' data files: the group space stretched along its axes by
# each subject's factors, so that their Euclidean distances are weighted
# distances with the squared factors as weights.
X2 <- rbind(c(0, 0), c(4, 0), c(0, 3), c(4, 3), c(2, 1), c(1, 2.5))
S2 <- rbind(c(1, 0.5), c(0.5, 2), c(1.5, 1))
for (l in 1:3)
  vecFile(sprintf("morvath_subject%d.vec", l), sprintf("Subject %d", l), sweep(X2, 2, S2[l, ], "*"),
          sprintf("R%-3dGRN ", 1:6))
r <- implied(X2, S2^2)
out("subjects_A", rows(r$A))
out("subjects_C", rows(r$C))

# Weighted distances disturbed by a fixed pattern, so that no solution
# fits: the cycles run to their limit.
Wn <- rbind(c(1, 0.25), c(0.25, 4), c(2.25, 1), c(1, 1))
dn <- weightedDistances(X2, Wn)
for (l in 1:4) for (i in 1:6) for (j in 1:6)
  if (i != j) dn[l, i, j] <- round(dn[l, i, j] * (1 + 0.08 * sin(3 * l + i + j + i * j)), 6)
disFile("morvath_noisy.dis", "Disturbed distances", dn, "%16.6f", c("ONE", "TWO", "THRE", "FOUR"),
        sprintf("OB%02d", 1:6))
trace <- function(name, r) {
  out(paste0(name, "_table"), rows(r$table))
  out(paste0(name, "_final"), r$final)
  out(paste0(name, "_A"), rows(r$A))
  out(paste0(name, "_C"), rows(r$C))
}
trace("noisy", als(dn, 2))

# Start files for the disturbed data: A with blank acronyms and 12 cycles
# done, B with 15, C with 3. The program reads their five digits.
startA <- rbind(c(0.9, 0.2), c(0.2, 0.9), c(0.8, 0.3), c(0.6, 0.6))
startB <- sweep(X2, 2, colMeans(X2)) / 5
startC <- startB + rbind(c(0.01, 0), c(0, -0.02), c(0.03, 0.01), c(0, 0), c(-0.01, 0.02), c(0.02, 0))
vecFile("morvath_start_a.vec", "Weights to start from", startA, rep("", 4), 12)
vecFile("morvath_start_b.vec", "Coordinates to start from", startB, sprintf("OB%02d", 1:6), 15)
vecFile("morvath_start_c.vec", "Other coordinates to start from", startC, sprintf("OB%02d", 1:6), 3)
read5 <- function(x) matrix(as.numeric(sprintf("%12.5f", x)), nrow(x))
trace("started_abc", als(dn, 2, A = read5(startA), B = read5(startB), C = read5(startC), icyc0 = 15))
trace("started_ab", als(dn, 2, A = read5(startA), B = read5(startB), icyc0 = 15))
trace("started_b", als(dn, 2, B = read5(startB), icyc0 = 15))

# Two objects: every individual's scalar products are the same, fitted
# exactly by one dimension.
dp <- array(0, c(2, 2, 2))
dp[1, 2, 1] <- dp[1, 1, 2] <- 1
dp[2, 2, 1] <- dp[2, 1, 2] <- 2
trace("pair", als(dp, 1))

# Points that fill fewer dimensions than are asked for: the cross products
# of the modes are singular, and the generalised inverse of MASS takes the
# place of the inverse. The distances of each individual are weighted
# distances of points on cosines, as the program's tests build them.
suppressMessages(library(MASS))
planted <- function(n, k, dims) {
  d <- array(0, c(k, n, n))
  for (l in 1:k) for (i in 2:n) for (j in 1:(i - 1)) {
    s <- 0
    for (t in 1:dims) {
      w <- 1 + 0.6 * sin(1.3 * l * t + t)
      dd <- cos(0.9 * i * t + t) - cos(0.9 * j * t + t)
      s <- s + w * dd * dd
    }
    d[l, i, j] <- d[l, j, i] <- as.numeric(sprintf("%16.9E", sqrt(s)))
  }
  d
}
for (p in list(c(12, 8, 3, 8), c(15, 15, 2, 5), c(8, 5, 2, 15))) {
  name <- sprintf("planted_%dx%d", p[1], p[2])
  d <- planted(p[1], p[2], p[3])
  disFile(sprintf("morvath_%s.dis", name), sprintf("%d objects of rank %d, %d individuals", p[1], p[3], p[2]), d,
          "%16.9E", character(0), character(0))
  out(paste0(name, "_final"), als(d, p[4], errtol = 1e-12, inverse = ginv)$final)
}
