#pragma once

#include "engine/async/task.h"
#include "infosystems/info_implementation/base_info.h"

namespace InfoSystems::Example {

// Demonstration infos of the info framework; no game code uses them. The values are editor
// values.

class ExampleInfo1 final : public BaseInfo<ExampleInfo1> {
public:
    int IntProperty = 0;

protected:
    // Registers 2 s after each enable.
    engine::Task<> OnInfoEnable() override;
};

class ExampleInfo2 final : public BaseInfo<ExampleInfo2> {
public:
    float FloatProperty = 0.0f;
};

class ExampleInfo3 final : public BaseInfo<ExampleInfo3> {
public:
    float floatProperty = 0.0f;
};

class ExampleInfo4 final : public BaseInfo<ExampleInfo4> {
public:
    int intProperty = 0;
};

class ExampleInfo5 final : public BaseInfo<ExampleInfo5> {
public:
    int intProperty = 0;
};

}  // namespace InfoSystems::Example
