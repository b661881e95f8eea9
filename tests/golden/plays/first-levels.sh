# Planet 1 solved, the awards, continue; on planet 2 a refused move, then solved; back to the star map.
QUIT_AFTER=48
sleep 7; tap 270 480                               # planet 1
sleep 5.5; shot 01-level1.png
tap 145 556; sleep 1.0; tap 270 372                # the solver's moves: left, top
sleep 4.5; shot 02-awards.png
tap 342 532                                        # continue
sleep 6; shot 03-level2.png
tap 136 478; sleep 1.2; shot 04-refused.png        # west cannot reach the free east spot
tap 270 622; sleep 1.0; tap 136 478; sleep 1.0; tap 270 334   # south, west, north
sleep 4.5; shot 05-awards2.png
tap 198 532                                        # back to the star map
sleep 6; shot 06-starmap.png
