// The one symbol libApp exports: the program's embedder calls it to start the app.
#include "app/core/main_velmora_classes.h"
#include "platform/embedder/app_context.h"

extern "C" __attribute__((visibility("default"))) int velmora_app_main(platform::AppContext* context) {
    return app::startApp(context);
}
