#pragma once
// Drawing components. Sorting: by layer in the game's order (sorting_layers.hpp),
// then sortingOrder within a layer, then depth (larger z further back).

#include <string>
#include <vector>

#include "platform/core/fields.hpp"
#include "platform/core/object.hpp"
#include "platform/render/shapes.hpp"
#include "platform/render/sorting_layers.hpp"

namespace platform {

struct Material {
    Color color{1, 1, 1, 1};
};

class Renderer : public Component {
public:
    using RoleClass = Renderer;
    static RoleId roleId();
    Renderer() : Component(roleId()) {}
    Material& material() { return material_; }
    const Material& material() const { return material_; }
    std::string sortingLayer{SortingLayers::kDefault};
    int sortingOrder = 0;

protected:
    Material material_;
};

class ShapeRenderer : public Renderer {
public:
    std::string_view typeName() const override { return "ShapeRenderer"; }
    void describeFields(FieldWriter& w) const override;
    std::vector<Shape> shapes;
    // Still art, drawn once at its on-screen size into a picture that is then
    // copied: for many-shaped drawings that rarely change. A change of the
    // shapes or of the size on screen makes the picture again. A material
    // alpha below one then fades the picture as a whole, where overlapping
    // shapes would each show through.
    bool cached = false;
};

// A font a label is drawn with. Faces are picked per run of text by script
// (Noto Sans, Noto Sans Thai, Noto Sans Arabic); `script` says how the text
// is laid out: "" from the text itself, "thai", "arabic" (every line right
// to left), "arabic-visual" (already shaped and in visual order: drawn as given).
struct Font {
    std::string name;
    std::string script;
    friend bool operator==(const Font&, const Font&) = default;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class TextAlignment { Left, Center, Right };

// A text label in the scene. One line is characterSize * fontSize / 100 world
// units high (times the object's scale); it is rasterised at the size it is
// drawn, so it stays crisp at any window size. The font follows the script
// of the text (Latin/Cyrillic/Greek/Vietnamese, Thai, Arabic).
class TextLabel : public Renderer {
public:
    std::string_view typeName() const override { return "TextLabel"; }
    void describeFields(FieldWriter& w) const override;

    const std::string& text() const { return text_; }
    void setText(std::string t) {
        if (t != text_) {
            text_ = std::move(t);
            ++revision_;
        }
    }
    // Bumped on every change, so a cache can tell an unchanged label.
    unsigned revision() const { return revision_; }

    int fontSize = 100;
    float characterSize = 1.0f;
    float lineSpacing = 1.0f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;
    // The widest the text may be drawn, in the label's own units (its
    // object's scale applies on top); a longer text is drawn smaller to fit.
    // 0: no limit.
    float fitWidth = 0;
    // Optional script hint: "" (from the text), "thai", "arabic", "arabic-visual" (see Font).
    std::string script;

    const std::string& fontName() const { return fontName_; }
    void setFont(const Font& f) {
        fontName_ = f.name;
        script = f.script;
    }

private:
    std::string text_;
    std::string fontName_ = "Noto Sans";
    unsigned revision_ = 0;
};

}  // namespace platform
