#!/usr/bin/env bash
# Writes the golden character files of this folder from the file format, line by line: every
# value on a line of its own, every line ended by CR LF. Run it from anywhere; it rewrites the
# files beside itself.
set -euo pipefail
cd "$(dirname "$0")"

lines() { printf '%s\r\n' "$@"; }

# A sheet as the program starts: no advantages, no gear, weapons or skills. The empty gear table
# still gives its one empty row (two empty lines).
lines BASIC 4 3 2 1 0 \
      ATTRIBUTES 0 0 0 0 0 \
      CHARACTERISTICS 15 17 18 19 \
      CREATIONDATA 0 0 0 16 0 1 0 1 'Character Name' 'PlayerName' 0 0 0 \
      ADVANTAGES \
      GEAR '' '' \
      WEAPONS \
      SKILLS \
      END > empty.KSF

# A full character: Build 7 under "Exceptional Build", a Windows-1252 letter in the name,
# weapons with empty cells, a skill package (header row "+", member rows "-").
full() {
  lines BASIC 2 3 4 1 0 \
        ATTRIBUTES 7 5 3 4 2 \
        CHARACTERISTICS 5 8 10 12 \
        CREATIONDATA 5000 1240 2750 24 22 1 3 2 "Ma$(printf '\xef')ra Kestrel" 'Jonas Ebb' 5000 1240 2750 \
        ADVANTAGES \
        'Exceptional Build' ExtraEdge 'Keen Eyes' \
        GEAR \
        1 'Cooling Vest' \
        12 'Ration Pack' \
        2 'Field Kit' \
        WEAPONS \
        'Arc Pistol' 'Small Arms' 2D6 3 10 20 12 2/B 300 '' \
        'Vibro Knife' Melee 1D6+2 '' '' '' '' 1/A 150 'A humming blade' \
        'Shoulder Launcher' 'Heavy Weapons' 4D6 30 90 180 4 3/C 2300 'Two-shot tube' \
        SKILLS \
        Gunnery 3 6 5 Physical 'Aiming mounted guns' 0 0 \
        '+Striker Pilot' ' ' 8 '' ' ' ' ' ' ' 0 \
        -Piloting 2 0 3 Athletic 'Walking a strider' 2 0 \
        -Sensors 1 0 9 Mental 'Reading the scopes' 1 0 \
        Bargaining 2 8 10 Social Haggling 0 3 \
        END
}
full > full.KSF

# The same character with bare LF line ends, as a text editor on another system may leave it.
full | tr -d '\r' > full-lf.KSF

# The same character in evolution mode: after "END" the advancement points (total, used) and the
# mode, which a save writes only when one of them is not at its start value (0, 0, Creation).
{ full; lines ADVANCEMENT 35 12 Evolution; } > full-advancement.KSF
