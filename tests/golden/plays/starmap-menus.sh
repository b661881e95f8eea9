# The star map: a locked planet tapped, dragged up and back past its lower border, its menu opened and
# closed; planet 1 with its level menu opened and closed, then solved: ends on the awards panel.
QUIT_AFTER=58
sleep 7; tap 165 317; sleep 1.2; shot 01-locked-tap.png   # planet 2, locked
drag 270 300 270 850 25; sleep 2.5; shot 02-drag-up1.png
drag 270 250 270 900 25; sleep 2.5; shot 03-drag-up2.png
drag 270 900 270 100 25; sleep 1.5
drag 270 900 270 100 25; sleep 3; shot 04-back-down.png   # pulled back to planet 1
tap 486 916; sleep 1.5; shot 05-starmap-menu.png
tap 486 916; sleep 2.5; shot 06-starmap-menu-closed.png
tap 270 480; sleep 5.5; shot 07-level.png
tap 486 916; sleep 1.5; shot 08-level-menu.png
tap 486 916; sleep 2.5; shot 09-level-menu-closed.png
tap 145 556; sleep 1.0; tap 270 372                       # solved
sleep 4.5; shot 10-awards.png
