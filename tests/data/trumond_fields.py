# The fields that Python's csv module reads from the CSV file that the
# export program writes for trumond-towns.vec, one record a line, the
# fields separated by tabs:
#   python3 trumond_fields.py TOWNS.CSV > trumond-towns.fields
import csv
import sys

with open(sys.argv[1], newline="") as f:
    for record in csv.reader(f):
        print("\t".join(record))
