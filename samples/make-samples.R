# Writes the sample data sets of this folder from R's datasets package:
# EURODIST.DIS and USARREST.VEC. Run with: Rscript make-samples.R
g169 <- function(x) {
  # G16.9 as the suite writes it, for the values of these sets (0.1 <= x < 1e9)
  e <- floor(log10(x)) + 1
  paste0(formatC(x, width = 12, format = "f", digits = 9 - e), "    ")
}
g125 <- function(x) {
  e <- floor(log10(abs(x))) + 1
  paste0(formatC(x, width = 8, format = "f", digits = 5 - e), "    ")
}
pad <- function(s, n) formatC(s, width = -n, flag = "-")

# Road distances between 21 European cities, coloured by region.
cities <- c("ATHE", "BARC", "BRUS", "CALA", "CHER", "COLO", "COPE", "GENE", "GIBR", "HAMB", "HOOK",
            "LISB", "LYON", "MADR", "MARS", "MILA", "MUNI", "PARI", "ROME", "STOC", "VIEN")
region <- c("LRED", "LRED", "YELL", "YELL", "YELL", "LGRE", "LCYA", "LGRE", "LRED", "LCYA", "YELL",
            "LRED", "YELL", "LRED", "LRED", "LGRE", "LGRE", "YELL", "LRED", "LCYA", "LGRE")
d <- as.matrix(eurodist)
n <- nrow(d)
lines <- c(pad("Road distances in km between 21 European cities", 80), formatC(n, width = 3))
for (i in 2:n) for (j in 1:(i - 1)) lines <- c(lines, g169(d[i, j]))
lines <- c(lines, paste0(cities, region))
con <- file("EURODIST.DIS", "wb")
writeLines(lines, con, sep = "\r\n")
close(con)

# Arrests per 100,000 residents in the 50 US states, 1973, and the urban
# share of the population, coloured by census region.
a <- USArrests
colours <- c(Northeast = "LBLU", South = "LRED", "North Central" = "LGRE", West = "YELL")
lines <- c(pad("Arrests per 100000 residents for murder, assault, rape; urban per cent (1973)", 80),
           paste0(formatC(nrow(a), width = 3), formatC(ncol(a), width = 3)))
for (i in seq_len(nrow(a))) {
  lines <- c(lines, paste0(pad(state.abb[i], 4), colours[as.character(state.region[i])],
                           paste(sapply(a[i, ], g125), collapse = "")))
}
lines <- c(lines, c("MURDCTS ", "ASSACTS ", "URBACTS ", "RAPECTS "))
con <- file("USARREST.VEC", "wb")
writeLines(lines, con, sep = "\r\n")
close(con)
