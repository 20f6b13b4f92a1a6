#pragma once
// Degrees of command parameters turned into radians.
#include <numbers>

// One degree: the shot formations and placements turn by it.
constexpr double kDegree = std::numbers::pi / 180.0;
// One degree as the movement commands have always rounded it. Its last
// digits differ from kDegree, and the paths of moved characters (and so
// every recorded replay) depend on them.
constexpr double kRadian = 0.017453292519943278;
