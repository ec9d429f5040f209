#pragma once
// Small behaviours that level objects carry: a delayed remover and three that
// put the object's drawing on a sorting layer when it first runs.

#include <string>

#include "platform/core/behaviour.hpp"

namespace zorvel {

// Removes `objekat` 0.2 s after "Unisti".
class unistise : public platform::Script<unistise> {
public:
    static constexpr const char* kClass = "unistise";
    static void reflect(platform::Reflect<unistise>& r);

    platform::Obj objekat;  // set with the scene

    void Unisti();

private:
    platform::Sequence sacekaj();
};

// Puts the object's drawing on a chosen layer and order.
class TextLayer : public platform::Script<TextLayer> {
public:
    static constexpr const char* kClass = "TextLayer";
    static void reflect(platform::Reflect<TextLayer>& r);

    std::string NazivLayera = "Default";
    int sortingOrder = 0;

    void start() override;
};

// In front of everything; the order within the layer is kept.
class ispredSvega : public platform::Script<ispredSvega> {
public:
    static constexpr const char* kClass = "ispredSvega";
    void start() override;
};

// Behind everything; the order within the layer is kept.
class izaSvega : public platform::Script<izaSvega> {
public:
    static constexpr const char* kClass = "izaSvega";
    void start() override;
};

}  // namespace zorvel
