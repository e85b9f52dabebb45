XY
