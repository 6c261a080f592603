"""Writes the English table of mobile country codes: UTF-16 lines of "code;name".

usage: make_table.py serviceproviders.xml iso_3166-1.json TABLE
"""

import json
import sys
from collections import Counter, defaultdict
from pathlib import Path
from xml.etree import ElementTree

# The codes outside this range belong to test networks and to networks of no country.
GEOGRAPHIC_CODES = range(200, 800)


def everyday_name(country):
    """The name as people say it: "Virgin Islands, British" becomes "British Virgin Islands"."""
    name = country.get("common_name", country["name"])
    head, _, qualifier = name.partition(", ")
    if not qualifier or " and " in qualifier:
        return name
    return f"{qualifier.removeprefix('The ')} {head}"


def countries_by_code(providers, names):
    """Where several territories share a code, it goes to the one with the most networks."""
    networks = defaultdict(Counter)
    for country in providers.iter("country"):
        name = names.get(country.get("code").upper()) or country.findtext("name")
        for network in country.iter("network-id"):
            networks[int(network.get("mcc"))][name] += 1
    return {code: users.most_common(1)[0][0] for code, users in networks.items() if code in GEOGRAPHIC_CODES}


def main(providers_file, countries_file, table_file):
    countries = json.loads(countries_file.read_bytes())["3166-1"]
    names = {country["alpha_2"]: everyday_name(country) for country in countries}
    table = countries_by_code(ElementTree.parse(providers_file), names)
    lines = "".join(f"{code};{name}\r\n" for code, name in sorted(table.items()))
    table_file.parent.mkdir(parents=True, exist_ok=True)
    table_file.write_bytes(("\ufeff" + lines).encode("utf-16-le"))


if __name__ == "__main__":
    main(*map(Path, sys.argv[1:]))
