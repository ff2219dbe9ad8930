# Reference stresses of Kruskal's non-metric scaling from two independent
# implementations, for the comparison tests: MASS::isoMDS for data without
# ties, and vegan::monoMDS with the primary approach to ties (the approach
# of the suite) for all sets. Each data set is written as a DIS file, with
# its start configuration as a VEC file; both methods start from it.
# Run from this folder: Rscript kruskal_reference.R
library(MASS)
suppressMessages(library(vegan))

write_set <- function(name, heading, d, start, ties) {
  m <- as.matrix(d)
  n <- nrow(m)
  k <- ncol(start)
  acr <- sprintf("O%03d", seq_len(n))
  dis <- c(heading, sprintf("%3d", n))
  for (i in 2:n) for (j in 1:(i - 1)) dis <- c(dis, sprintf("%16.6f", m[i, j]))
  dis <- c(dis, sprintf("%-4s    ", acr))
  writeLines(dis, paste0(name, ".dis"))
  vec <- c("Start configuration drawn in R", sprintf("%3d%3d", n, k))
  for (i in 1:n) vec <- c(vec, paste0(acr[i], "    ", paste(sprintf("%12.4f", start[i, ]), collapse = "")))
  writeLines(vec, paste0(name, ".vec"))
  mono <- monoMDS(d, y = start, k = k, model = "global", ties = "primary", maxit = 5000,
                  smin = 1e-12, sfgrmin = 1e-12, sratmax = 0.9999999)
  lines <- sprintf("%s %d monoMDS %.6f", name, k, 100 * mono$stress)
  if (!ties) {
    sh <- Shepard(d, start)
    initial <- sqrt(sum((sh$y - sh$yf)^2) / sum(sh$y^2))
    iso <- isoMDS(d, y = start, k = k, maxit = 2000, tol = 1e-12, trace = FALSE)
    lines <- c(lines, sprintf("%s %d isoMDS %.6f", name, k, iso$stress),
               sprintf("%s %d initial %.6f", name, k, 100 * initial))
  }
  lines
}

out <- character()

# A plane configuration; dissimilarities a noisy increasing function of the distances.
set.seed(1)
x <- matrix(runif(15 * 2), 15)
d <- dist(x)
d[] <- round(exp(d) * exp(rnorm(length(d), sd = 0.05)), 6)
out <- c(out, write_set("kruskal_plane", "Fifteen points of a plane with noise", d,
                        matrix(round(runif(15 * 2, 0.1, 0.99), 4), 15), FALSE))

# Points of a three-dimensional cloud scaled in two dimensions.
x <- matrix(rnorm(20 * 3), 20)
d <- dist(x)
d[] <- round(d^1.5, 6)
out <- c(out, write_set("kruskal_cloud", "Twenty points of a cloud in three dimensions", d,
                        matrix(round(runif(20 * 2, 0.1, 0.99), 4), 20), FALSE))

# Random dissimilarities in three dimensions.
set.seed(3)
d <- dist(matrix(0, 12, 1))
d[] <- round(runif(length(d), 1, 10), 6)
out <- c(out, write_set("kruskal_random", "Twelve objects with random dissimilarities", d,
                        matrix(round(runif(12 * 3, 0.1, 0.99), 4), 12), FALSE))

# Distances of a plane rounded to a few grades: many ties.
set.seed(7)
x <- matrix(runif(18 * 2), 18)
d <- dist(x)
d[] <- round(4 * d * exp(rnorm(length(d), sd = 0.1)) + 0.5)
out <- c(out, write_set("kruskal_ties", "Eighteen points of a plane in five grades", d,
                        matrix(round(runif(18 * 2, 0.1, 0.99), 4), 18), TRUE))

writeLines(out, "kruskal_reference.txt")
