#pragma once

// The UI model's classes, for headers that only name them. What is where:
//   rect_transform.h      RectTransform, Rect, screen point to local point
//   canvas.h              Canvas, GraphicRaycaster, RenderMode, WorldRay
//   canvas_scaler.h       CanvasScaler
//   canvas_group.h        CanvasGroup, GroupState
//   graphic.h, text.h     Graphic, Image (ImageType, FillMethod), Text (rich-text runs:
//   rich_text.h) image_geometry.h      BuildImageQuads: the quads of simple, sliced and filled
//   images rect_mask.h           RectMask (clips a subtree to a rectangle) selectable.h Selectable,
//   Button, Toggle layout_group.h        LayoutElement, Horizontal/Vertical/GridLayoutGroup
//   pointer_event.h       PointerEventKind, PointerEventData, PointerEventReceiver
//   pointer_event_trigger.h  PointerEventTrigger (pointer events as streams)
//   event_system.h        EventSystem (hit tests, gestures, pointer-over-UI)
//   ui_draw_list.h        UiDrawList, UiElement, UiClip (what the renderer draws)
//   ui_system.h           UiSystem (canvases, layout pass, rebuild listeners)
//   scrollbar.h           Scrollbar (a scroll position and its handle)
//   ui_vertex.h           UiVertex, UiVertexStream (a graphic's triangles)
//   mesh_modifier.h       MeshModifier, ModifiedMesh (rewriting a graphic's triangles)
//   shadow.h              Shadow (a moved, coloured copy behind a graphic)
namespace engine::ui {

struct Rect;
class RectTransform;
class Canvas;
class GraphicRaycaster;
class CanvasScaler;
class CanvasGroup;
class Graphic;
class Image;
struct ImageQuad;
struct SpriteFrame;
class RectMask;
class Text;
class Selectable;
class Button;
class Toggle;
class LayoutElement;
class LayoutGroup;
class HorizontalLayoutGroup;
class VerticalLayoutGroup;
class GridLayoutGroup;
struct PointerEventData;
class PointerEventReceiver;
class PointerEventTrigger;
class EventSystem;
class UiDrawList;
struct UiElement;
struct UiClip;
class UiSystem;
class LayoutRebuildListener;
class Scrollbar;
struct UiVertex;
class MeshModifier;
class ModifiedMesh;
class Shadow;

}  // namespace engine::ui
