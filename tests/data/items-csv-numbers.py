# Reads the item analysis's CSV as a spreadsheet would: the csv module with the file's
# separator, each number cell through float() once its decimal sign is the point.
# Prints per row: number, discrimination, facility, correlation, answer 3's upper share,
# asked. Arguments: the file, the separator, the decimal sign.
import csv
import sys

path, separator, decimal = sys.argv[1:4]
with open(path, encoding="utf-8-sig", newline="") as f:
    rows = list(csv.reader(f, delimiter=separator))
column = {name: i for i, name in enumerate(rows[0])}


def number(row, name):
    cell = row[column[name]]
    assert not cell.startswith("'"), cell
    return float(cell.replace(decimal, ".")) if cell else "none"


for row in rows[1:]:
    assert row[column["Тест"]] == "'=geography.qva", row[0]
    print(row[column["№"]], number(row, "Различение"), number(row, "Доля верных"),
          number(row, "Корреляция"), number(row, "Ответ 3: верхние"), int(row[column["Задан"]]))
