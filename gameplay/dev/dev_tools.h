#pragma once

// Whether this run shows the developer tools (`--dev`). The Runtime's one instance.
struct DevTools {
    bool enabled = false;
};
