#pragma once
// Plants a field when it wakes: `rows` by `columns` copies of `crop` as children of its object,
// `spacing` apart (x across the columns, z along the rows), centred on the object, each nudged
// by up to `jitter` units in a fixed pattern so the rows do not look ruled.
#include <glm/vec2.hpp>

#include "engine/scene/component.hpp"
#include "engine/scene/template_ref.hpp"

class FieldPlanter : public tw::Component {
    TW_COMPONENT(FieldPlanter, tw::Component)
public:
    tw::TemplateRef crop;
    int rows = 10;
    int columns = 10;
    glm::vec2 spacing{1.0f, 1.0f};
    float jitter = 0.0f;

    static void describe(tw::TypeBuilder<FieldPlanter>& t) {
        t.field("crop", &FieldPlanter::crop)
            .field("rows", &FieldPlanter::rows)
            .field("columns", &FieldPlanter::columns)
            .field("spacing", &FieldPlanter::spacing)
            .field("jitter", &FieldPlanter::jitter);
    }

protected:
    void awake() override;
};
