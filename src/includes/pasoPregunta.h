#pragma once

#include <functional>

// The question that `paso` steps (+1 next, -1 previous) from `enPantalla` reach in a list of
// `total`, round the ends, passing over the questions `omitida` names (coming-soon ones). Gives
// `enPantalla` itself when every other question is passed over, and when the list is empty.
int pasoPregunta(int enPantalla, int paso, int total, const std::function<bool(int pregunta)> &omitida);
