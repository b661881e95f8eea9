# Planet 1 left midway through the level menu, entered again and solved; continue, planet 2 solved;
# back to the star map.
QUIT_AFTER=62
sleep 7; tap 270 480; sleep 5.5; shot 01-level.png
tap 270 372; sleep 1.2; shot 02-moved.png          # the top robot to the free spot
tap 486 916; sleep 1.5; shot 03-menu.png
tap 164 501; sleep 6; shot 04-back-on-map.png      # back, the level unfinished
tap 270 480; sleep 5.5; shot 05-level-again.png
tap 145 556; sleep 1.0; tap 270 372                # solved
sleep 4.5; shot 06-awards.png
tap 342 532; sleep 6; shot 07-level2.png           # continue
tap 270 622; sleep 1.0; tap 136 478; sleep 1.0; tap 270 334
sleep 4.5; shot 08-awards2.png
tap 198 532; sleep 6; shot 09-starmap.png
