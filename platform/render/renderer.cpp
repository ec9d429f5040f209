/*
 * Supplies the role id of renderers and reports the current settings of shape renderers and text
 * labels to a FieldWriter as named values.
 */
#include "platform/render/renderer.hpp"

namespace platform {

RoleId Renderer::roleId() {
    static const RoleId id = claimRoleId("Renderer");
    return id;
}

void ShapeRenderer::describeFields(FieldWriter& w) const {
    w.add("color", toField(material_.color));
    w.add("sortingLayer", toField(sortingLayer));
    w.add("sortingOrder", toField(sortingOrder));
    // Only the number of shapes is written, not the shapes themselves.
    w.add("shapes", toField(shapes.size()));
    w.add("cached", toField(cached));
}

void TextLabel::describeFields(FieldWriter& w) const {
    w.add("text", toField(text_));
    // The colour is read from the material, as for shapes.
    w.add("color", toField(material_.color));
    w.add("sortingLayer", toField(sortingLayer));
    w.add("sortingOrder", toField(sortingOrder));
    w.add("characterSize", toField(characterSize));
    w.add("fontSize", toField(fontSize));
    w.add("font", toField(fontName_));
    w.add("script", toField(script));
}

}  // namespace platform
