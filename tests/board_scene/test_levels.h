// Small level files for the tests, each made to show one behaviour.
#pragma once

namespace levels {

// A junction around the free NONE spot F: A (Blue) is joined both ways, F reaches B (Red) one way
// only, C (Green) reaches F only along a red connection, and D (Orange) lists F twice, first along a
// red connection, then an open one. Every robot starts at home.
inline constexpr const char* kJunction = R"({
  "normalLineColor": "White",
  "bases": [
    {"id": "f", "position": [0, 0], "color": "NONE", "connectionsToBases": ["a", "b", "c"]},
    {"id": "a", "position": [-3, 0], "color": "Blue", "connectionsToBases": ["f"]},
    {"id": "b", "position": [3, 0], "color": "Red"},
    {"id": "c", "position": [0, 3], "color": "Green", "connectionsToBases": ["f"], "basesColor": ["Red"]},
    {"id": "d", "position": [0, -3], "color": "Orange", "connectionsToBases": ["f", "f"], "basesColor": ["Red", "NONE"]}
  ],
  "ItemLayout": [0, 1, 2, 3, 4]
})";

// One move from solved: the blue robot stands on the NONE spot N and its home B is free.
// R reaches N one way (an arrow); N and B are joined both ways.
inline constexpr const char* kOneMove = R"({
  "normalLineColor": "Green",
  "bases": [
    {"id": "n", "position": [0, 0], "color": "NONE", "connectionsToBases": ["b"]},
    {"id": "b", "position": [3, 0], "color": "Blue", "connectionsToBases": ["n"]},
    {"id": "r", "position": [-3, 0], "color": "Red", "connectionsToBases": ["n"]}
  ],
  "ItemLayout": [1, 0, 2]
})";

// The blue robot stands on N, which lists no connection: no move ever solves it.
inline constexpr const char* kUnsolvable = R"({
  "normalLineColor": "Blue",
  "bases": [
    {"id": "n", "position": [0, 0], "color": "NONE"},
    {"id": "b", "position": [0, 3], "color": "Blue", "connectionsToBases": ["n"]}
  ],
  "ItemLayout": [1, 0]
})";

// A centre reaching up, right and down one way, and joined both ways to the left; the right
// connection is red, the others open; the left spot would colour its side orange.
inline constexpr const char* kStar = R"({
  "normalLineColor": "White",
  "dontSolve": true,
  "stepsRequiredPreset": 3,
  "bases": [
    {"id": "c", "position": [0, 0], "color": "NONE", "connectionsToBases": ["u", "r", "d", "l"],
     "basesColor": ["NONE", "Red", "NONE", "NONE"]},
    {"id": "u", "position": [0, 3], "color": "Blue"},
    {"id": "r", "position": [3, 0], "color": "Red"},
    {"id": "d", "position": [0, -3], "color": "Green"},
    {"id": "l", "position": [-3, 0], "color": "Orange", "connectionsToBases": ["c"], "basesColor": ["Orange"]}
  ]
})";

// A ring of six spots of four colours, every neighbour joined both ways, shuffled at random.
inline constexpr const char* kRing = R"({
  "normalLineColor": "Violet",
  "bases": [
    {"id": "p0", "position": [0, 3], "color": "NONE", "connectionsToBases": ["p1", "p5"]},
    {"id": "p1", "position": [2.6, 1.5], "color": "Blue", "connectionsToBases": ["p0", "p2"]},
    {"id": "p2", "position": [2.6, -1.5], "color": "Red", "connectionsToBases": ["p1", "p3"]},
    {"id": "p3", "position": [0, -3], "color": "Green", "connectionsToBases": ["p2", "p4"]},
    {"id": "p4", "position": [-2.6, -1.5], "color": "Blue", "connectionsToBases": ["p3", "p5"]},
    {"id": "p5", "position": [-2.6, 1.5], "color": "Red", "connectionsToBases": ["p4", "p0"]}
  ]
})";

}  // namespace levels
