# Reference values for the twelve binary coefficients, as dissimilarities
# 1 - S, of the individuals (rows) and of the attributes (columns) of
# dunvale-binary.mat. ade4's dist.binary gives sqrt(1 - S) for eight of
# them; vegan's designdist gives three more from the counts a, b, c, d;
# the asymmetric Kulczynski ratio is counted here pair by pair.
# Run: Rscript dunvale_reference.R > dunvale_reference.txt
suppressMessages({
  library(ade4)
  library(vegan)
})
x <- matrix(c(1, 1, 0, 0, 1, 0, 1, 0,
              1, 0, 1, 0, 1, 0, 0, 1,
              0, 1, 1, 1, 0, 0, 1, 0,
              1, 1, 0, 0, 1, 0, 1, 0,
              0, 0, 0, 1, 0, 1, 0, 1,
              1, 1, 1, 0, 0, 1, 1, 0,
              0, 1, 0, 1, 1, 1, 0, 0,
              1, 0, 0, 0, 0, 0, 0, 1,
              0, 0, 1, 1, 1, 1, 1, 1), ncol = 8, byrow = TRUE)
# Values of a dist object in the order d(2,1), d(3,1), d(3,2), d(4,1), ...
lower <- function(d) {
  m <- as.matrix(d)
  n <- nrow(m)
  v <- c()
  for (i in 2:n) for (j in 1:(i - 1)) v <- c(v, m[i, j])
  v
}
# A coefficient whose denominator is zero counts as 0, so its
# dissimilarity is 1.
design <- function(x, s) {
  v <- lower(designdist(x, method = paste0("1-", s), abcd = TRUE))
  v[!is.finite(v)] <- 1
  v
}
# Kulczynski: A / (A + B) where B counts the items that the earlier object
# j of a pair i > j has and the later object i lacks.
kulczynski <- function(x) {
  n <- nrow(x)
  v <- c()
  for (i in 2:n) for (j in 1:(i - 1)) {
    a <- sum(x[i, ] == 1 & x[j, ] == 1)
    b <- sum(x[j, ] == 1 & x[i, ] == 0)
    v <- c(v, if (a + b == 0) 1 else 1 - a / (a + b))
  }
  v
}
ade <- function(x, method) lower(dist.binary(x, method = method))^2
coefficients <- function(x) list(
  ade(x, 5),
  ade(x, 6),
  ade(x, 1),
  kulczynski(x),
  design(x, "2*a/(a*(b+c)+2*b*c)"),
  design(x, "a*(a+b+c+d)/((a+b)*(a+c))"),
  ade(x, 7),
  ade(x, 9),
  ade(x, 4),
  ade(x, 10),
  ade(x, 2),
  design(x, "(a*d-b*c)/(a*d+b*c)"))
out <- function(name, v) cat(name, length(v), sprintf("%.17g", v), "\n")
rows <- coefficients(x)
columns <- coefficients(t(x))
for (k in 1:12) {
  out(paste0("individuals", k), rows[[k]])
  out(paste0("attributes", k), columns[[k]])
}
