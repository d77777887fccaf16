#pragma once
// A flight icon: a template that draws a copy of an object's picture (its first image, with
// that image's sprite, colour and size), for effects that fly copies of a live object. The
// look is read when the template is made, so the template outlives the object. A source that
// measures nothing (no image, or a picture whose sprite is missing) gives a 48 x 48 icon, so
// the flight still shows.

#include <memory>

namespace engine {
class GameObject;
class Template;
}  // namespace engine

namespace FlightIcon {

std::unique_ptr<engine::Template> templateOf(const engine::GameObject& source);

}  // namespace FlightIcon
