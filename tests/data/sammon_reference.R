# Reference figures of Sammon's least squares scaling from MASS::sammon, for
# the comparison tests: the criterion of the start, the final criterion and
# the final configuration. Each data set is written as a DIS file with its
# start configuration as a VEC file, the classical scaling solution that is
# sammon's own default start; sammon starts from the same rounded points.
# Run from this folder: Rscript sammon_reference.R
library(MASS)

criterion <- function(d, y) {
  e <- as.vector(dist(y))
  sum((e - d)^2 / d) / sum(d)
}

write_set <- function(name, heading, d, k) {
  start <- round(cmdscale(d, k), 4)
  m <- as.matrix(d)
  n <- nrow(m)
  k <- ncol(start)
  acr <- sprintf("S%03d", seq_len(n))
  dis <- c(heading, sprintf("%3d", n))
  for (i in 2:n) for (j in 1:(i - 1)) dis <- c(dis, sprintf("%16.6f", m[i, j]))
  dis <- c(dis, sprintf("%-4s    ", acr))
  writeLines(dis, paste0(name, ".dis"))
  vec <- c("Start configuration drawn in R", sprintf("%3d%3d", n, k))
  for (i in 1:n) vec <- c(vec, paste0(acr[i], "    ", paste(sprintf("%12.4f", start[i, ]), collapse = "")))
  writeLines(vec, paste0(name, ".vec"))
  fit <- sammon(d, y = start, k = k, niter = 100000, tol = 1e-14, trace = FALSE)
  c(sprintf("%s_initial 1 %.10g", name, criterion(as.vector(d), start)),
    sprintf("%s_final 1 %.10g", name, fit$stress),
    sprintf("%s_points %d %s", name, n * k, paste(sprintf("%.8g", as.vector(t(fit$points))), collapse = " ")))
}

out <- character()

# A plane configuration; dissimilarities its distances with noise, in km.
set.seed(11)
x <- matrix(runif(14 * 2, 0, 500), 14)
d <- dist(x)
d[] <- round(d * exp(rnorm(length(d), sd = 0.08)), 6)
out <- c(out, write_set("sammon_plane", "Fourteen towns of a plain with noisy road distances", d, 2))

# Points of a three-dimensional cloud scaled in two dimensions.
set.seed(12)
x <- matrix(rnorm(16 * 3), 16)
d <- dist(x)
d[] <- round(d, 6)
out <- c(out, write_set("sammon_cloud", "Sixteen points of a cloud in three dimensions", d, 2))

# Random dissimilarities in three dimensions.
set.seed(13)
d <- dist(matrix(0, 11, 1))
d[] <- round(runif(length(d), 1, 10), 6)
out <- c(out, write_set("sammon_random", "Eleven objects with random dissimilarities", d, 3))

writeLines(out, "sammon_reference.txt")
