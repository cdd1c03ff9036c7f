/*
 * Owns the WebGL2 context on the page's canvas and keeps its drawing buffer as large as the
 * laid-out size times the pixel ratio. The constructor creates the context, hooks up the loss and
 * restore callbacks and calls Update() once, so the size, origin and ratio are filled in before
 * use. Later Update() calls refresh them, and Screen(), ToScreen() and ToPage() work from those
 * stored values without asking the browser again.
 */
#include "web/WebCanvas.h"

#include <algorithm>
#include <cmath>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <stdexcept>

namespace Web
{
namespace
{

// A CSS pixel is 1/96 inch on a desktop screen; phones and tablets (coarse pointers) lay out
// about 160 CSS pixels to the inch.
constexpr float DesktopCssDpi = 96.0f;
constexpr float TouchCssDpi = 160.0f;

EM_BOOL OnLost(int, const void*, void* canvas)
{
    static_cast<WebCanvas*>(canvas)->OnContextLost();
    return EM_TRUE; // without this the browser never gives the context back
}

EM_BOOL OnRestored(int, const void*, void* canvas)
{
    static_cast<WebCanvas*>(canvas)->OnContextRestored();
    return EM_TRUE;
}

} // namespace

WebCanvas::WebCanvas(bool preserveDrawing)
{
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_TRUE;
    attributes.premultipliedAlpha = EM_TRUE;
    attributes.preserveDrawingBuffer = preserveDrawing ? EM_TRUE : EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    _context = emscripten_webgl_create_context(CanvasTarget, &attributes);
    if (_context <= 0 || emscripten_webgl_make_context_current(_context) != EMSCRIPTEN_RESULT_SUCCESS)
    {
        throw std::runtime_error("This browser gives no WebGL2 context");
    }
    _coarsePointer = EM_ASM_INT({ return window.matchMedia('(pointer: coarse)').matches ? 1 : 0; }) != 0;
    // Registered after the throw above, so the browser never holds a pointer to an object whose
    // construction failed.
    emscripten_set_webglcontextlost_callback(CanvasTarget, this, EM_TRUE, OnLost);
    emscripten_set_webglcontextrestored_callback(CanvasTarget, this, EM_TRUE, OnRestored);
    Update();
}

WebCanvas::~WebCanvas()
{
    // The callbacks are cleared first: they carry this pointer, which must not be used once the
    // object is gone.
    emscripten_set_webglcontextlost_callback(CanvasTarget, nullptr, EM_TRUE, nullptr);
    emscripten_set_webglcontextrestored_callback(CanvasTarget, nullptr, EM_TRUE, nullptr);
    if (_context > 0)
    {
        emscripten_webgl_destroy_context(_context);
    }
}

// A false result still means that the CSS size, origin and ratio were refreshed, for instance
// after the canvas moved in the page.
bool WebCanvas::Update()
{
    double width = 0.0;
    double height = 0.0;
    emscripten_get_element_css_size(CanvasTarget, &width, &height);
    _ratio = emscripten_get_device_pixel_ratio();
    _css = {static_cast<float>(width), static_cast<float>(height)};
    _origin = {static_cast<float>(EM_ASM_DOUBLE({ return Module.canvas.getBoundingClientRect().left; })),
               static_cast<float>(EM_ASM_DOUBLE({ return Module.canvas.getBoundingClientRect().top; }))};
    // Rounded to whole pixels and at least 1 each way: 411 CSS pixels at a ratio of 2.625 give
    // 1078.875, so 1079.
    const glm::ivec2 wanted{std::max(1, static_cast<int>(std::lround(width * _ratio))),
                            std::max(1, static_cast<int>(std::lround(height * _ratio)))};
    // Setting a canvas's size clears it even when the numbers are the same, so an unchanged size
    // stops here.
    if (wanted == _drawable)
    {
        return false;
    }
    _drawable = wanted;
    emscripten_set_canvas_element_size(CanvasTarget, wanted.x, wanted.y);
    return true;
}

Engine::Screen WebCanvas::Screen() const
{
    Engine::Screen screen;
    screen.Width = _drawable.x;
    screen.Height = _drawable.y;
    // A touch screen with a ratio of 2 reports 320, a desktop one 192.
    screen.Dpi = static_cast<float>(_ratio) * (_coarsePointer ? TouchCssDpi : DesktopCssDpi);
    return screen;
}

glm::vec2 WebCanvas::ToScreen(glm::vec2 cssPoint) const
{
    const glm::vec2 scale = _css.x > 0.0f && _css.y > 0.0f ? glm::vec2{_drawable} / _css : glm::vec2{1.0f};
    // The point is flipped within the CSS height before scaling: on a canvas 800 high at scale 2,
    // (10, 20) becomes (20, 1560).
    return {cssPoint.x * scale.x, (_css.y - cssPoint.y) * scale.y};
}

glm::vec2 WebCanvas::ToPage(glm::vec2 screenPoint) const
{
    const glm::vec2 scale =
        _drawable.x > 0 && _drawable.y > 0 ? _css / glm::vec2{_drawable} : glm::vec2{1.0f};
    // Undoes ToScreen and then adds the origin, which ToScreen does not subtract.
    return _origin + glm::vec2{screenPoint.x * scale.x, _css.y - screenPoint.y * scale.y};
}

} // namespace Web
