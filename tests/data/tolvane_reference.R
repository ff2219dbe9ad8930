# Reference values of the mixed-type dissimilarities with eigen weighting,
# computed here from their definitions, with R's own eigen solver (LAPACK)
# for the product of the score matrices. Run from this folder:
#   Rscript tolvane_reference.R > tolvane_reference.txt
#
# Scores of individuals i, j on attribute k (difference d): binary and
# categorical 0 when d <= 0.1, else 1; continuous d^beta1, ordinal d^beta2.
# Scores of attributes a, b on individual i: both quantitative |x_ia - x_ib|
# ^ alpha1; both qualitative ((n_a + n_b - 2 n_ab) / 2N) ^ alpha2, counting
# the individuals that agree with i within 0.1; one of each |m - x_it| ^
# alpha3, m the mean of the quantitative attribute t over the individuals
# whose qualitative value lies within 0.1 of i's.
read_vec <- function(file) {
  lines <- readLines(file)
  size <- as.integer(substring(lines[2], c(1, 4), c(3, 6)))
  rows <- lines[3:(2 + size[1])]
  sapply(1:size[2], function(k) as.numeric(substring(rows, 9 + 12 * (k - 1), 8 + 12 * k)))
}
power <- function(b, p) {
  if (abs(p - 1) < 1e-11) return(b)
  if (abs(b) < 1e-11 && p > 1e-11) return(0)
  stopifnot(abs(b) > 1e-11, abs(b) < 1e11)
  b^p
}
quantitative <- function(t) t %in% c("CTS", "ORD")
individual_score <- function(x, types, beta, i, j, k) {
  d <- abs(x[i, k] - x[j, k])
  switch(types[k], CTS = power(d, beta[1]), ORD = power(d, beta[2]), if (d <= 0.1) 0 else 1)
}
attribute_score <- function(x, types, alpha, a, b, i) {
  qa <- quantitative(types[a])
  qb <- quantitative(types[b])
  if (qa && qb) return(power(abs(x[i, a] - x[i, b]), alpha[1]))
  if (!qa && !qb) {
    in_a <- abs(x[, a] - x[i, a]) < 0.1
    in_b <- abs(x[, b] - x[i, b]) < 0.1
    return(power((sum(in_a) + sum(in_b) - 2 * sum(in_a & in_b)) / (2 * nrow(x)), alpha[2]))
  }
  t <- if (qa) a else b
  c <- if (qa) b else a
  same <- abs(x[i, c] - x[, c]) <= 0.1
  power(abs(mean(x[same, t]) - x[i, t]), alpha[3])
}
unit <- function(v) {
  s <- sqrt(sum(v^2))
  if (v[1] < 0) s <- -s
  v / s
}
out <- function(name, v) cat(name, length(v), sprintf("%.17g", v), "\n")

reference <- function(name, file, types, alpha, beta, standardise, selections) {
  x <- read_vec(file)
  n <- nrow(x)
  m <- ncol(x)
  if (standardise)
    for (k in which(quantitative(types))) x[, k] <- (x[, k] - min(x[, k])) / (max(x[, k]) - min(x[, k]))
  A <- matrix(0, n, m)
  for (i in 1:n) for (k in 1:m) for (j in setdiff(1:n, i)) A[i, k] <- A[i, k] + individual_score(x, types, beta, i, j, k)
  C <- matrix(0, m, n)
  for (a in 1:m) for (i in 1:n) for (b in 1:m) C[a, i] <- C[a, i] + attribute_score(x, types, alpha, a, b, i)
  by_attributes <- m <= n
  e <- eigen(if (by_attributes) C %*% A else A %*% C)
  real <- which(abs(Im(e$values)) < 1e-11 & Re(e$values) > 1e-11)
  real <- real[order(Re(e$values[real]), decreasing = TRUE)]
  out(paste0(name, "_eigenvalues"), Re(e$values[real]))
  for (l in 1:selections) {
    z <- unit(Re(e$vectors[, real[l]]))
    w <- if (by_attributes) z else unit(as.vector(C %*% z))
    v <- unit(as.vector(A %*% w))
    ind <- c()
    for (i in 2:n) for (j in 1:(i - 1))
      ind <- c(ind, sum(sapply(1:m, function(k) w[k] * individual_score(x, types, beta, i, j, k))))
    att <- c()
    for (a in 2:m) for (b in 1:(a - 1))
      att <- c(att, sum(sapply(1:n, function(i) v[i] * attribute_score(x, types, alpha, a, b, i))))
    out(paste0(name, "_w", l), w)
    out(paste0(name, "_v", l), v)
    out(paste0(name, "_individuals", l), ind)
    out(paste0(name, "_attributes", l), att)
  }
}

reference("mixed", "tolvane-mixed.vec", c("CTS", "ORD", "BIN", "CAT"),
          alpha = c(1.5, 2, 0.5), beta = c(2, 1), standardise = TRUE, selections = 1)
reference("wide", "tolvane-wide.vec", c("CTS", "CTS", "BIN", "CAT", "ORD", "BIN"),
          alpha = c(1, 0.5, 2), beta = c(1.5, 3), standardise = FALSE, selections = 2)
