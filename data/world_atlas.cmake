# Makes the page's world map script from world-atlas's TopoJSON: cmake -DIN=<json> -DOUT=<js> -P world_atlas.cmake
file(READ ${IN} topology)
file(WRITE ${OUT} "// Natural Earth 1:50m (public domain), as TopoJSON from world-atlas (ISC, Copyright 2013-2019 Michael Bostock).\n"
                  "window.MARVANE_WORLD_ATLAS = ${topology};\n")
