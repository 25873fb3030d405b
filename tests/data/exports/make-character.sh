#!/usr/bin/env bash
# Writes every-row.KSF beside itself: a character with every kind of row of the sheet and values
# that test the text formats. Windows-1252 letters (e acute, sharp s, the euro sign) in the names;
# "|", "*", "<b>" and other markup in values; a weapon name of 300 characters without a blank, a
# description of 4,000 characters with blanks, and a line feed and a tab inside values (every line
# of the file ends with CR LF, so a bare LF is part of its line); a skill package (a "+" header
# row and "-" member rows); evolution mode with advancement points after "END".
set -euo pipefail
cd "$(dirname "$0")"

lines() { printf '%s\r\n' "$@"; }

long_name=$(printf 'Ar%.0s' {1..150})
long_description=$(printf 'word %.0s' {1..799})words

lines BASIC 2 3 4 1 0 \
      ATTRIBUTES 7 5 3 4 2 \
      CHARACTERISTICS 5 8 10 12 \
      CREATIONDATA 5000 1240 2750 24 22 1 3 2 "Ren$(printf '\xe9')e Stra$(printf '\xdf')" 'Jo | *Bold* <b>x</b>' 5000 1240 2750 \
      ADVANTAGES \
      'Exceptional Build' ExtraEdge 'Keen Eyes' '# Not a heading' \
      GEAR \
      1 'Cooling Vest' \
      12 "Flares at 2$(printf '\x80') each" \
      3 '[link](http://example.com) `code` _under_ ~strike~ &amp; $x$' \
      WEAPONS \
      'Arc Pistol' 'Small Arms' 2D6 3 10 20 12 2/B 300 'A pistol that arcs' \
      'Vibro Knife' Melee 1D6+2 '' '' '' '' 1/A 150 '' \
      "$long_name" 'Heavy Weapons' 4D6 30 90 180 4 3/C 2300 "$long_description" \
      'Pipe | Gun' '<script>x</script>' '\*' 1 2 3 4 4/D 9 "First line"$'\n'"second"$'\t'"line" \
      SKILLS \
      Gunnery 3 6 5 Physical 'Aiming mounted guns' 0 0 \
      '+Striker Pilot' ' ' 8 '' ' ' ' ' ' ' 0 \
      -Piloting 2 0 3 Athletic 'Walking a strider' 2 0 \
      -Sensors 1 0 9 Mental 'Reading the scopes' 1 0 \
      'Bargaining **hard**' 2 8 10 Social Haggling 0 3 \
      END \
      ADVANCEMENT 35 12 Evolution > every-row.KSF
