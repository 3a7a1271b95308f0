#pragma once

#include <string>

#include "engine/core/ref.h"
#include "infosystems/info_implementation/base_info.h"

namespace engine {
class MeshRenderer;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// A tag that a colour scheme colours: the id links it to the entry of the same id in the
// scheme's list of its kind. Every tag is listed under CColorScheme; the kind is its exact class.
class CColorScheme : public InfoSystems::BaseInfo<CColorScheme> {
public:
    std::string _id;
    const std::string& ID() const { return _id; }
};

class CImageColorScheme : public CColorScheme {
public:
    engine::Ref<engine::ui::Image> _targetImage;
    engine::ui::Image* TargetImage() const;
};

class CTextColorScheme : public CColorScheme {
public:
    engine::Ref<engine::ui::Text> _targetText;
    engine::ui::Text* TargetText() const;
};

class CRendererColorScheme : public CColorScheme {
public:
    engine::Ref<engine::MeshRenderer> _targetRenderer;
    engine::MeshRenderer* TargetRenderer() const;
};
