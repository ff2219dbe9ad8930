# Reference values for the nonlinear biplot: classical scaling of the
# distances between the rows of a small data matrix, and Gower's
# interpolation of the pseudo-individuals that carry one attribute's value
# rho and 0 elsewhere, in plain R. Also writes the VEC file of the data.
# Run in tests/data: Rscript gristel_reference.R > gristel_reference.txt
#
# For each case: <case>_eval, the eigenvalues of the double-centred matrix;
# <case>_coords, the first two principal coordinates of the individuals,
# dimension by dimension; <case>_unit, the positions of rho = 1 for every
# attribute, dimension by dimension; <case>_bounds, the smallest and largest
# first coordinate, then second coordinate, over the individuals and every
# trajectory; <case>_traj, for every attribute the 121 positions of its
# trajectory, first coordinates then second.

out <- function(name, v) cat(name, length(v), sprintf("%.17g", v), "\n")

vec <- function(file, heading, x, rows, cols) {
  lines <- c(sprintf("%-80s", heading), sprintf("%3d%3d", nrow(x), ncol(x)))
  for (i in seq_len(nrow(x))) lines <- c(lines, paste0(rows[i], paste(sprintf("%12.5E", x[i, ]), collapse = "")))
  lines <- c(lines, cols)
  writeLines(lines, file)
}

dmeas <- function(a, b, measure) if (measure == 2) sqrt(sum((a - b)^2)) else sqrt(sum(abs(a - b)))

reference <- function(name, x, measure, centring) {
  if (centring == "columns") x <- sweep(x, 2, colMeans(x))
  if (centring == "rows") x <- sweep(x, 1, rowMeans(x))
  n <- nrow(x)
  d <- matrix(0, n, n)
  for (i in 1:n) for (j in 1:n) d[i, j] <- dmeas(x[i, ], x[j, ], measure)
  centre <- diag(n) - matrix(1 / n, n, n)
  b <- -0.5 * centre %*% (d^2) %*% centre
  e <- eigen(b, symmetric = TRUE)
  coords <- e$vectors[, 1:2] %*% diag(sqrt(e$values[1:2]))
  place <- function(k, rho) {
    p <- rep(0, ncol(x))
    p[k] <- rho
    d2 <- apply(x, 1, function(r) dmeas(r, p, measure))^2
    as.vector(0.5 * (t(coords) %*% (diag(b) - d2)) / e$values[1:2])
  }
  unit <- t(sapply(seq_len(ncol(x)), function(k) place(k, 1)))
  traj <- c()
  all <- coords
  for (k in seq_len(ncol(x))) {
    r <- range(x[, k])
    rho <- seq(r[1] - 0.1 * diff(r), r[2] + 0.1 * diff(r), length.out = 121)
    t <- t(sapply(rho, function(v) place(k, v)))
    traj <- c(traj, as.vector(t))
    all <- rbind(all, t)
  }
  out(paste0(name, "_eval"), e$values)
  out(paste0(name, "_coords"), as.vector(coords))
  out(paste0(name, "_unit"), as.vector(unit))
  out(paste0(name, "_bounds"), c(range(all[, 1]), range(all[, 2])))
  out(paste0(name, "_traj"), traj)
}

# Seven individuals by three attributes, each with its own colour.
small <- matrix(c(1, 2, 0,
                  2, 1, 1,
                  0, 3, 2,
                  3, 0, 1,
                  1, 1, 3,
                  2, 2, 2,
                  4, 3, 0), nrow = 7, byrow = TRUE)
vec("gristel-small.vec", "Seven individuals by three attributes", small,
    c("A1  BLUE", "B2  GREE", "C3  CYAN", "D4  MAGE", "E5  BROW", "F6  YELL", "G7  WHIT"),
    c("VAL1RED ", "VAL2LBLU", "VAL3LMAG"))
reference("euclid", small, 2, "none")
reference("root_columns", small, 1, "columns")
reference("root_rows", small, 1, "rows")
