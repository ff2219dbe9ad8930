# Reference values for the correspondence analysis of count tables, by the
# R package ca, and the MAT files of those tables for the tests.
# Run in tests/data: Rscript ostmire_reference.R > ostmire_reference.txt
#
# For each case: <case>_eig, the principal inertias (squared singular
# values); <case>_pct, their percentages of the total inertia; <case>_rows
# and <case>_cols, the standard coordinates of the rows and the columns,
# dimension by dimension (at most five).
suppressMessages(library(ca))

out <- function(name, v) cat(name, length(v), sprintf("%.17g", v), "\n")

mat <- function(file, heading, x, rows, cols) {
  lines <- c(heading, sprintf("%3d%3d", nrow(x), ncol(x)))
  for (i in seq_len(nrow(x))) lines <- c(lines, paste(x[i, ], collapse = " "))
  lines <- c(lines, sprintf("%-8s", rows), sprintf("%-8s", cols))
  writeLines(lines, file)
}

reference <- function(name, x) {
  r <- ca(x)
  k <- min(5, length(r$sv))
  out(paste0(name, "_eig"), r$sv^2)
  out(paste0(name, "_pct"), 100 * r$sv^2 / sum(r$sv^2))
  out(paste0(name, "_rows"), as.vector(r$rowcoord[, 1:k]))
  out(paste0(name, "_cols"), as.vector(r$colcoord[, 1:k]))
}

letters4 <- function(prefix, n) sprintf("%s%02d", prefix, seq_len(n))

# The smoking habits of a firm's staff groups, five by four.
data(smoke)
smoke <- as.matrix(smoke)
mat("ostmire-smoke.mat", "Smoking habits by staff group", smoke,
    c("SM  SENI", "JM  JUNI", "SE  SENI", "JE  JUNI", "SC  SECR"),
    c("nonelevl", "ligh", "medi", "heav"))
reference("smoke", smoke)

# The same table transposed: more columns than rows.
mat("ostmire-smoke-t.mat", "Staff groups by smoking habit", t(smoke),
    c("none", "ligh", "medi", "heav"), c("SM", "JM", "SE", "JE", "SC"))
reference("smoke_t", t(smoke))

# Three rows by five columns.
three <- matrix(c(10, 4, 2, 8, 3,
                  2, 9, 5, 1, 7,
                  4, 3, 11, 6, 2), nrow = 3, byrow = TRUE)
mat("ostmire-three.mat", "Three by five", three, letters4("R", 3), letters4("C", 5))
reference("three", three)

# Presence and absence, eight rows by six columns.
presence <- matrix(c(1, 1, 0, 0, 0, 0,
                     1, 1, 1, 0, 0, 0,
                     0, 1, 1, 1, 0, 0,
                     0, 1, 1, 0, 1, 0,
                     0, 0, 1, 1, 1, 0,
                     0, 0, 0, 1, 1, 1,
                     1, 0, 0, 0, 1, 1,
                     0, 0, 0, 1, 0, 1), nrow = 8, byrow = TRUE)
mat("ostmire-presence.mat", "Presence of six kinds at eight sites", presence, letters4("S", 8), letters4("K", 6))
reference("presence", presence)

# Twelve by nine: no table shown, five axes saved.
large <- outer(1:12, 1:9, function(i, j) (i * j * 7 + i + 3 * j) %% 13 + 1)
mat("ostmire-large.mat", "Twelve by nine", large, letters4("R", 12), letters4("C", 9))
reference("large", large)

# Missing values (-1): row 4 holds three and goes first, then column 3
# holds the one left.
missing <- matrix(c(5, 3, 2, 7, 1,
                    2, 6, -1, 3, 4,
                    8, 1, 3, 2, 6,
                    -1, 4, -1, 5, -1,
                    3, 3, 6, 1, 2,
                    4, 7, 2, 5, 3), nrow = 6, byrow = TRUE)
mat("ostmire-missing.mat", "A row and a column missing", missing, letters4("R", 6), letters4("C", 5))
reference("missing", missing[-4, -3])

# Ties go to the columns: column 2 and row 4 hold two each, column 2 goes;
# then column 5 and row 4 hold one each, column 5 goes.
ties <- matrix(c(5, -1, 2, 7, 1, 3,
                 2, 6, 4, 3, 4, 1,
                 8, 1, 3, 2, 6, 2,
                 1, -1, 6, 5, -1, 4,
                 3, 3, 6, 1, 2, 5,
                 4, 7, 2, 5, 3, 2,
                 6, 2, 1, 3, 5, 7), nrow = 7, byrow = TRUE)
mat("ostmire-ties.mat", "Two columns missing", ties, letters4("R", 7), letters4("C", 6))
reference("ties", ties[, -c(2, 5)])

# As many rows as columns: solved on the columns. <case>_emat is the eigen
# matrix of the columns, E(j, k) = sum over i of n(i, j) n(i, k) /
# (r(i) sqrt(c(j) c(k))), its lower triangle row by row.
square <- matrix(c(12, 3, 7, 1, 5, 2,
                   4, 15, 2, 6, 1, 3,
                   6, 2, 11, 3, 8, 1,
                   1, 7, 4, 14, 2, 5,
                   9, 1, 6, 2, 13, 4,
                   2, 5, 1, 8, 3, 10), nrow = 6, byrow = TRUE)
mat("ostmire-square.mat", "Six by six", square, letters4("R", 6), letters4("C", 6))
reference("square", square)
r <- rowSums(square)
cc <- colSums(square)
e <- t(square) %*% diag(1 / r) %*% square / sqrt(outer(cc, cc))
out("square_emat", unlist(lapply(1:6, function(j) e[j, 1:j])))
