#pragma once
// Which object a flow condition, a status operation or a target command
// speaks of: the asking character, one of its four target slots, or the
// system's own values (score, lives, time).
namespace ObjectSelector {
enum : int { Self = 0, FirstTarget = 1, LastTarget = 4, System = 5 };
}
