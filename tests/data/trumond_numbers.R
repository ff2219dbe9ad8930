# The numbers that R's read.csv reads from the value fields of a CSV file
# that the export program writes (the title line skipped); one record a
# line, each value with 17 significant digits, separated by tabs.
#   Rscript trumond_numbers.R trumond-large-vec.csv > trumond-large-vec.r
file <- commandArgs(trailingOnly = TRUE)[1]
x <- read.csv(file, header = FALSE, skip = 1)
values <- x[, -(1:2)]
stopifnot(all(sapply(values, is.numeric)))
for (i in seq_len(nrow(values))) cat(paste(sprintf("%.17g", unlist(values[i, ])), collapse = "\t"), "\n", sep = "")
