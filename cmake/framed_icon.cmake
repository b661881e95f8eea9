# Writes an icon for launchers that crop or need an opaque square (a phone's maskable and home-screen
# icons): the game's picture centred on the sky's colour, at a share of the side (PERCENT) that a round crop
# keeps whole.
#   cmake -DSOURCE=in.svg -DOUTPUT=out.svg -DBACKGROUND=#0b1030 -DPERCENT=70 -P framed_icon.cmake
file(READ ${SOURCE} svg)
# The picture's own viewBox and contents; its outer element gives way to a nested one placed inside.
if(NOT svg MATCHES "<svg[^>]*viewBox=\"([^\"]+)\"[^>]*>(.*)</svg>")
  message(FATAL_ERROR "${SOURCE}: no <svg> element with a viewBox")
endif()
set(box "${CMAKE_MATCH_1}")
set(inside "${CMAKE_MATCH_2}")
math(EXPR side "512 * ${PERCENT} / 100")
math(EXPR offset "(512 - ${side}) / 2")
file(WRITE ${OUTPUT}
  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 512\">\n"
  "<rect width=\"512\" height=\"512\" fill=\"${BACKGROUND}\"/>\n"
  "<svg x=\"${offset}\" y=\"${offset}\" width=\"${side}\" height=\"${side}\" viewBox=\"${box}\">${inside}</svg>\n"
  "</svg>\n")
