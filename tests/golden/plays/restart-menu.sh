# Planet 1: a move, the level menu, restart, solved; back to the star map; the map dragged up and down.
QUIT_AFTER=45
sleep 7; tap 270 480                               # planet 1
sleep 5.5
tap 145 556; sleep 1.2                             # the left robot moves
tap 486 916; sleep 1.5; shot 01-menu.png           # the level menu
tap 270 501; sleep 6; shot 02-restarted.png        # restart
tap 145 556; sleep 1.0; tap 270 372                # solved
sleep 4.5; shot 03-awards.png
tap 198 532                                        # back to the star map
sleep 6; shot 04-starmap.png
drag 270 300 270 800 25; sleep 2.5; shot 05-dragged.png
drag 270 700 270 450 15; sleep 2.5; shot 06-dragged-back.png
