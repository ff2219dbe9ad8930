# Reference values for the biplot with exponent alpha: the singular value
# decomposition of the (centred) data matrix by R's svd, and the VEC files
# of the data sets that the script makes. The files sellick-rowcentred-1.vec,
# sellick-rowcentred-2.vec and sellick-wide-centred.vec hold random data
# whose centred matrices are of lower rank than their size; the script
# reads them.
# Run in tests/data: Rscript sellick_reference.R > sellick_reference.txt
#
# For each case: <case>_rank, the rank kept (at most five); <case>_sv, the
# singular values; <case>_g<a> and <case>_h<a> for alpha a = 0, 05 (0.5)
# and 1, the coordinates of the rows, U S^alpha, and of the columns,
# V S^(1 - alpha), dimension by dimension on the axes kept; for alpha 0 the
# rows are multiplied by sqrt(N - 1) and the columns divided by it.

out <- function(name, v) cat(name, length(v), sprintf("%.17g", v), "\n")

vec <- function(file, heading, x, perRecord = 25) {
  lines <- c(sprintf("%-80s", heading), sprintf("%3d%3d", nrow(x), ncol(x)))
  for (i in seq_len(nrow(x))) {
    fields <- sprintf("%12.5E", x[i, ])
    first <- fields[seq_len(min(length(fields), perRecord))]
    lines <- c(lines, paste0(sprintf("R%03dBLUE", i), paste(first, collapse = "")))
    if (length(fields) > perRecord)
      lines <- c(lines, paste0("        ", paste(fields[-seq_len(perRecord)], collapse = "")))
  }
  lines <- c(lines, sprintf("C%03dRED ", seq_len(ncol(x))))
  writeLines(lines, file)
}

readVec <- function(file) {
  lines <- readLines(file)
  size <- as.integer(c(substr(lines[2], 1, 3), substr(lines[2], 4, 6)))
  x <- matrix(0, size[1], size[2])
  for (i in seq_len(size[1])) {
    row <- lines[2 + i]
    for (k in seq_len(size[2])) x[i, k] <- as.numeric(substr(row, 9 + 12 * (k - 1), 8 + 12 * k))
  }
  x
}

reference <- function(name, x, centring) {
  if (centring == "columns") x <- sweep(x, 2, colMeans(x))
  if (centring == "rows") x <- sweep(x, 1, rowMeans(x))
  s <- svd(x)
  r <- min(5, qr(x)$rank)
  out(paste0(name, "_rank"), r)
  out(paste0(name, "_sv"), s$d)
  n <- nrow(x)
  for (a in c(0, 0.5, 1)) {
    g <- s$u[, 1:r, drop = FALSE] %*% diag(s$d[1:r]^a, r)
    h <- s$v[, 1:r, drop = FALSE] %*% diag(s$d[1:r]^(1 - a), r)
    if (a == 0) {
      g <- g * sqrt(n - 1)
      h <- h / sqrt(n - 1)
    }
    tag <- c("0", "05", "1")[match(a, c(0, 0.5, 1))]
    out(paste0(name, "_g", tag), as.vector(g))
    out(paste0(name, "_h", tag), as.vector(h))
  }
}

set.seed(7)
# Eight rows by four columns.
cols <- matrix(sample(0:20, 32, replace = TRUE), 8, 4)
vec("sellick-eight.vec", "Eight rows by four columns", cols)
reference("eight_columns", cols, "columns")
reference("eight_rows", cols, "rows")
reference("eight", cols, "none")
# As many rows as columns, and one row fewer than columns.
square <- matrix(sample(0:20, 25, replace = TRUE), 5, 5)
vec("sellick-square.vec", "Five rows by five columns", square)
reference("square", square, "none")
fewer <- matrix(sample(0:20, 20, replace = TRUE), 4, 5)
vec("sellick-fewer.vec", "Four rows by five columns", fewer)
reference("fewer", fewer, "none")
# Full rank with ten columns; fifty rows of three columns.
ten <- matrix(sample(0:50, 150, replace = TRUE), 15, 10)
vec("sellick-ten.vec", "Fifteen rows by ten columns", ten)
reference("ten", ten, "columns")
three <- matrix(sample(0:50, 150, replace = TRUE), 50, 3)
vec("sellick-three.vec", "Fifty rows by three columns", three)
reference("three", three, "columns")
# A rank of one: every row a multiple of the same row.
one <- outer(c(1, 2, 3, 4, 5, 6), c(2, 1, 3))
vec("sellick-one.vec", "Rank one", one)
reference("one", one, "none")
# Rows of 23 values, on one record as every writer of the suite writes
# them; the same rows with 21 values on the first record and 2 on the next
# do not fit that layout.
long <- matrix(sample(0:9, 6 * 23, replace = TRUE), 6, 23)
vec("sellick-long.vec", "Six rows of twenty-three values", long)
vec("sellick-long-21.vec", "Six rows of twenty-three values", long, 21)
reference("long", long, "columns")
# Centred random data whose rank is below the size of the cross product.
reference("rowcentred_1", readVec("sellick-rowcentred-1.vec"), "rows")
reference("rowcentred_2", readVec("sellick-rowcentred-2.vec"), "rows")
reference("wide", readVec("sellick-wide-centred.vec"), "columns")
# Rows of 22 values on one record: ten of them (fewer rows than columns)
# and thirty; rows of 40 values going on in a record of 8 blanks and 15
# values, at the capacity of 110 rows.
wide10 <- matrix(sample(0:99, 10 * 22, replace = TRUE), 10, 22)
vec("sellick-10x22.vec", "Ten rows of twenty-two values", wide10)
reference("wide10", wide10, "none")
wide30 <- matrix(sample(0:99, 30 * 22, replace = TRUE), 30, 22)
vec("sellick-30x22.vec", "Thirty rows of twenty-two values", wide30)
reference("wide30", wide30, "columns")
full <- matrix(sample(0:99, 110 * 40, replace = TRUE), 110, 40)
vec("sellick-110x40.vec", "A hundred and ten rows of forty values", full)
reference("full", full, "columns")
