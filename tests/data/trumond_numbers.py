# The numbers that Python reads from the value fields of a CSV file that
# the export program writes: the csv module splits the records, float()
# reads each field after the two labels; one record a line, each value
# with 17 significant digits, separated by tabs.
#   python3 trumond_numbers.py trumond-large-vec.csv > trumond-large-vec.python
import csv
import sys

with open(sys.argv[1], newline="") as f:
    for record in list(csv.reader(f))[1:]:
        print("\t".join("%.17g" % float(field) for field in record[2:]))
