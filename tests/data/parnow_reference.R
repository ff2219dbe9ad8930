# Reference values for the measures of dissimilarity between data vectors,
# computed with R's own routines where R has the measure. The data are the
# rows of parnow-six.vec. Run: Rscript parnow_reference.R > parnow_reference.txt
suppressMessages(library(vegan))
x <- matrix(c(1.2, 3.4, 0.5, 7.1,
              2.8, 1.1, 4.3, 2.2,
              0.9, 5.6, 2.7, 3.3,
              4.4, 2.9, 1.8, 0.6,
              3.1, 0.7, 6.2, 5.5,
              2.5, 4.8, 3.9, 1.4), ncol = 4, byrow = TRUE)
# Values of a dist object in the order d(2,1), d(3,1), d(3,2), d(4,1), ...
lower <- function(d) {
  m <- as.matrix(d)
  n <- nrow(m)
  v <- c()
  for (i in 2:n) for (j in 1:(i - 1)) v <- c(v, m[i, j])
  v
}
pairs <- function(x, f) {
  n <- nrow(x)
  v <- c()
  for (i in 2:n) for (j in 1:(i - 1)) v <- c(v, f(x[i, ], x[j, ]))
  v
}
out <- function(name, v) cat(name, length(v), sprintf("%.17g", v), "\n")

out("euclidean", lower(dist(x)))
w <- c(0.5, 2, 1, 3)
out("weighted", lower(dist(sweep(x, 2, sqrt(w), "*"))))
wn <- c(1, -5, 1, 1)
out("weighted_negative", pairs(x, function(a, b) {
  s <- sum(wn * (a - b)^2)
  if (s < 0) -999 else sqrt(s)
}))
S <- cov(x)
out("mahalanobis", pairs(x, function(a, b) sqrt(mahalanobis(a, b, S))))
out("cityblock", lower(dist(x, method = "manhattan")))
out("minkowski3", lower(dist(x, method = "minkowski", p = 3)))
out("minkowski1.5", lower(dist(x, method = "minkowski", p = 1.5)))
out("canberra", lower(dist(x, method = "canberra")))
# The ratio that is written is the Bray-Curtis ratio divided by the number of columns.
out("braycurtis", lower(vegdist(x, method = "bray")) / ncol(x))
out("bhattacharyya", pairs(x, function(a, b) sqrt(abs(sum(sqrt(a) - sqrt(b))))))
out("angular", pairs(x, function(a, b) sum(a * b) / sqrt(sum(a^2) * sum(b^2))))
out("correlation", lower(as.dist(sqrt(1 - cor(t(x))))))
# Triples i > j > l: the root of the sum of the three squared distances.
d2 <- as.matrix(dist(x))^2
n <- nrow(x)
v <- c()
for (i in 3:n) for (j in 2:(i - 1)) for (l in 1:(j - 1))
  v <- c(v, sqrt(d2[i, j] + d2[l, j] + d2[i, l]))
out("triadic", v)
# The columns as objects.
out("euclidean_transposed", lower(dist(t(x))))
out("correlation_transposed", lower(as.dist(sqrt(1 - cor(x)))))
# Every column scaled to [0, 1].
s <- apply(x, 2, function(c) (c - min(c)) / (max(c) - min(c)))
out("euclidean_scaled", lower(dist(s)))
# The covariance matrix and its inverse, lower triangles by rows.
packed <- function(m) {
  v <- c()
  for (p in 1:nrow(m)) for (q in 1:p) v <- c(v, m[p, q])
  v
}
out("covariance", packed(S))
out("covariance_inverse", packed(solve(S)))
# Data whose fifth column is the first minus, or plus, the second: the
# covariance matrix is singular, and every generalised inverse gives the
# distance of the four independent columns (the differences of the rows lie
# in the covariance's column space). Twin columns likewise give the
# distance of the first and third.
suppressMessages(library(MASS))
ginvDistances <- function(x) {
  g <- ginv(cov(x))
  pairs(x, function(a, b) sqrt(drop(t(a - b) %*% g %*% (a - b))))
}
x4 <- matrix(c(1.234, 0.512, 2.871, 0.333,
               0.876, 1.905, 1.112, 2.004,
               2.345, 0.271, 0.649, 1.518,
               1.777, 1.003, 2.222, 0.105,
               0.408, 2.516, 1.734, 0.927,
               1.561, 0.844, 0.387, 1.643), ncol = 4, byrow = TRUE)
four <- pairs(x4, function(a, b) sqrt(mahalanobis(a, b, cov(x4))))
for (sign in c(-1, 1)) stopifnot(isTRUE(all.equal(ginvDistances(cbind(x4, x4[, 1] + sign * x4[, 2])), four)))
out("mahalanobis_dependent", four)
twin <- rbind(c(1.3, 1.3, 2), c(2.7, 2.7, 1), c(0.4, 0.4, 5), c(3.3, 3.3, 2.5))
two <- twin[, c(1, 3)]
twoColumns <- pairs(two, function(a, b) sqrt(mahalanobis(a, b, cov(two))))
stopifnot(isTRUE(all.equal(ginvDistances(twin), twoColumns)))
out("mahalanobis_twin", twoColumns)
