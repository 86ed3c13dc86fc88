# The page's PMTiles reader with its licence notice: cmake -DIN=<pmtiles.js> -DOUT=<js> -P pmtiles.cmake
file(READ ${IN} code)
file(WRITE ${OUT} "// pmtiles (https://github.com/protomaps/PMTiles), BSD-3-Clause, Copyright 2021 Protomaps LLC.\n"
                  "// Redistribution and use in source and binary forms, with or without modification, are permitted\n"
                  "// under the conditions of the BSD 3-Clause licence.\n"
                  "${code}")
