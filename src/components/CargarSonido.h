#pragma once

#include "platform/media/AudioEngine.h"

#include <QString>
#include <functional>
#include <memory>

// One sound file played: it starts at once (when sound is on), fades in to half volume, loops
// unless played once, and can pause, resume and fade out. A finished player is never restarted;
// a new one is made instead.
//
// A channel holds its player until the channel ends or is stopped, so a player dropped from its
// slot while it sounds goes on looping and fading like one still held.
class CargarSonido : public std::enable_shared_from_this<CargarSonido> {
    struct Clave {};

public:
    // `ruta`: relative to the install directory (a folder and a name), or under private storage
    // (`Main::storageUrl` + "/" + a relative path).
    static std::shared_ptr<CargarSonido> crear(const QString &ruta, bool once = false);
    CargarSonido(Clave, const QString &ruta, bool once);

    // Pauses, or with `resume` plays again from the start at full volume without looping; only
    // while sound is on and the player has not faded out.
    void sonidoPause(bool resume = false);
    bool isPlayingSound() const { return isSoundPlaying; }
    QString nombreSonidoAnterior() const { return nombreSonido; }
    // Fades out over 0.5 s and stops; at the end every other sound stops too unless `keepOthers`.
    // Nothing happens while sound is off.
    void fuarasonido(bool keepOthers = false);
    // Stops every sound of the app at once.
    void fuarasonidototal();

    bool isSoundPlaying = false;
    bool isSoundFX = false;

private:
    void start();
    // Plays the file from its start on a new channel, replacing the player's previous one.
    void playFromStart(double volume);
    void ended();
    // The file would not play: the player counts as not playing and does not loop.
    void failed(const QString &reason);
    void fadeTo(double volume, std::function<void()> done = {});
    void setVolume(double volume);
    void stopChannel();

    QString nombreSonido;
    QString file_;   // empty when the path is refused or names no file: the player stays silent
    bool silent_;    // made while sound was off: nothing plays from it, now or later
    bool listening_; // loops when its channel ends
    AudioEngine::Channel channel_ = 0;
    double volume_ = 0;
};
