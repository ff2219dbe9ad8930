# The table of the variance accounted for that Sellick shows for the arrest
# rates of samples/USARREST.VEC with the rows centred and alpha 1: the
# eigenvalues of X'X by R's svd (squared singular values), their shares and
# running shares, and the bar of INT(0.19 cum + 1) stars of the running
# share as shown. The values are shown in ten columns with four decimals,
# or with as many decimals as fit beside the whole part.
# Run in tests/data with the sample copied here:
#   Rscript sellick_usarrest.R > sellick_usarrest.txt
lines <- readLines("../../samples/USARREST.VEC")
n <- as.integer(substr(lines[2], 1, 3))
p <- as.integer(substr(lines[2], 4, 6))
x <- t(sapply(lines[3:(2 + n)], function(r) as.numeric(substring(r, 9 + 12 * (0:(p - 1)), 8 + 12 * (1:p)))))
x <- sweep(x, 1, rowMeans(x))
d <- svd(x)$d
r <- min(5, qr(x)$rank)
v <- d[1:r]^2
field <- function(v) {
  for (decimals in 4:0) {
    s <- sprintf("%10.*f", decimals, v)
    if (nchar(s) <= 10) return(s)
  }
  stop("no fixed form fits")
}
cat(sprintf("Sum of values is %12.4f\n", sum(v)))
cum <- 0
for (i in seq_along(v)) {
  pct <- v[i] * 100 / sum(v)
  cum <- cum + pct
  pctText <- sprintf("%7.4f", pct)
  if (nchar(pctText) > 7) pctText <- "*******"
  cumText <- sprintf("%7.3f", cum)
  stars <- floor(as.numeric(cumText) * 0.19 + 1)
  bar <- formatC(strrep("*", stars), width = -20, flag = "-")
  cat(sprintf("%3d %s      %s     %s        %s\n", i, field(v[i]), pctText, cumText, bar))
}
