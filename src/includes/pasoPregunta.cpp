#include "includes/pasoPregunta.h"

int pasoPregunta(int enPantalla, int paso, int total, const std::function<bool(int)> &omitida) {
    if (total <= 0 || paso == 0) return enPantalla;
    int pregunta = enPantalla;
    do {
        pregunta = ((pregunta + paso) % total + total) % total;
    } while (pregunta != enPantalla && omitida(pregunta));
    return pregunta;
}
