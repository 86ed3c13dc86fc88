# The page's PMTiles reader with its licence notice: cmake -DIN=<pmtiles.js> -DOUT=<js> -P pmtiles.cmake
file(READ ${IN} code)
file(WRITE ${OUT} "// pmtiles (https://github.com/protomaps/PMTiles, Brandon Liu / Protomaps), BSD-3-Clause licence,\n"
                  "// from the npm package of that name; it bundles fflate (Arjun Barrett), MIT licence.\n"
                  "${code}")
