#pragma once
// A flight icon: a template that draws a copy of an object's picture (its first image, with
// that image's sprite, colour and size), for effects that fly copies of a live object. The
// look is read when the template is made, so the template outlives the object. An object
// without an image gives a template of an empty icon.

#include <memory>

namespace engine {
class GameObject;
class Template;
}  // namespace engine

namespace FlightIcon {

std::unique_ptr<engine::Template> templateOf(const engine::GameObject& source);

}  // namespace FlightIcon
