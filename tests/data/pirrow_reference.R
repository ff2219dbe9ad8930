# Reference values of Gower's general coefficient for the individuals of
# pirrow-mixed.vec, computed by cluster::daisy. Run from this folder:
#   Rscript pirrow_reference.R > pirrow_reference.txt
#
# The columns are typed as the program types them: continuous and ordinal
# columns are interval scaled, with a negative value missing; categorical
# columns are factors; binary columns are asymmetric binary, so that two
# ones agree, a one and a zero differ and two zeros leave the column out of
# the pair (Gower's rule for dichotomous attributes).
suppressMessages(library(cluster))
lines <- readLines("pirrow-mixed.vec")
size <- as.integer(substring(lines[2], c(1, 4), c(3, 6)))
n <- size[1]
m <- size[2]
rows <- lines[3:(2 + n)]
x <- sapply(1:m, function(k) as.numeric(substring(rows, 9 + 12 * (k - 1), 8 + 12 * k)))
types <- c("CTS", "ORD", "BIN", "CAT", "CTS", "BIN")
columns <- lapply(1:m, function(k) {
  v <- x[, k]
  switch(types[k],
    CTS = , ORD = ifelse(v < -1e-6, NA, v),
    CAT = factor(v),
    BIN = v)
})
frame <- as.data.frame(columns, col.names = paste0("c", 1:m))
d <- as.matrix(daisy(frame, metric = "gower", type = list(asymm = which(types == "BIN"))))
v <- c()
for (i in 2:n) for (j in 1:(i - 1)) v <- c(v, d[i, j])
cat("gower_mixed", length(v), sprintf("%.17g", v), "\n")
