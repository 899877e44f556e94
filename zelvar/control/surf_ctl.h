// CKVO_SurfCtlV1: the surface-plot control object, its sixteen properties
// with their put rule, the view box, and its OLE, persistence and browsing
// interfaces.
#pragma once

#include "platform/com/browsing_interfaces.h"
#include "platform/com/connection_point.h"
#include "platform/com/control_interfaces.h"
#include "platform/com/module.h"
#include "platform/com/object.h"
#include "platform/com/persist_interfaces.h"
#include "platform/gl/gl_window.h"
#include "zelvar/control/control_window.h"
#include "zelvar/control/dib_image.h"
#include "zelvar/control/display_info.h"
#include "zelvar/control/function.h"
#include "zelvar/control/logical_palette.h"
#include "zelvar/control/surf_ctl_interface.h"
#include "zelvar/engine/calculator.h"

#include <QPointer>
#include <QRegion>
#include <QCursor>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Forward declarations are enough here, since these types appear only as pointers, references and
// parameter or return types in declarations.
class QImage;
class QString;
class QPainter;
class QRect;
class QWidget;
class CGLOutlineFont;
class CGLBitmapFont;
class CGLTexture;
namespace gl {
// Both contexts are held in unique_ptr members, whose deletion needs the complete type. That is
// why the control's constructor and destructor live in surf_ctl.cpp, which includes the two
// context headers.
class GLContext;
class OffscreenContext;
} // namespace gl

// Which display lists and GL objects of the scene must be rebuilt at the
// next draw. Everything starts dirty; the draw clears what it rebuilt.
struct SceneInvalidation {
    // The Invalidate methods of the control leave this flag alone; they mark only the lists,
    // textures and fonts.
    bool gl_setup = true;
    bool room_list = true;
    bool floor_texture = true;
    bool wall_texture = true;
    bool surface_list = true;
    bool axes_list = true;
    bool labels_list = true;
    // Marked together with the axes and labels by InvalidateAxes.
    bool gl_fonts = true;

    // One false per member, in order. A flag added to the struct needs another false here; without
    // it the default of true applies and the new part looks stale after each clear.
    void clear() noexcept { *this = SceneInvalidation{false, false, false, false, false, false, false, false}; }
};

// One object stands behind all these interfaces and shares one set of properties, one scene state
// and at most one window among them. Property puts and view changes mark m_scene, and drawing
// rebuilds what is marked. The destructor is private, so an instance cannot be a local variable or
// be deleted from outside; its life is governed by reference counting, or by the outer object when
// aggregated.
class CKVO_SurfCtlV1 final
    : public com::Implements<IKVO_SurfCtlV1, com::IOleControl, com::IOleObject, com::IOleInPlaceActiveObject,
                             com::IOleInPlaceObject, com::IQuickActivate, com::IObjectSafety, com::IPersistStorage,
                             com::IPersistStreamInit, com::IPersistPropertyBag, com::ISupportErrorInfo,
                             com::ISpecifyPropertyPages, com::IPerPropertyBrowsing, com::ICategorizeProperties,
                             com::IConnectionPointContainer, com::IProvideClassInfo2> {
public:
    using HRESULT = com::HRESULT;
    using DISPID = com::DISPID;
    using OLE_COLOR = com::OLE_COLOR;
    using VARIANT_BOOL = com::VARIANT_BOOL;
    using BSTR = com::BSTR;

    // Public so that create_object can reach it; clients go through CreateInstance.
    CKVO_SurfCtlV1(com::IUnknown* outer, com::Module& module);
    static HRESULT CreateInstance(com::IUnknown* outer, const com::IID& iid, void** out);

    // IDispatch
    HRESULT GetTypeInfoCount(std::uint32_t* count) override;
    HRESULT GetTypeInfo(std::uint32_t index, const com::TypeInfo** info) override;
    HRESULT GetIDsOfNames(const char16_t* name, DISPID* id) override;
    HRESULT Invoke(DISPID id, std::uint16_t flags, com::Variant* args, std::uint32_t count,
                   com::Variant* result) override;

    // IKVO_SurfCtlV1
    HRESULT put_BackColor(OLE_COLOR clr) override;
    HRESULT get_BackColor(OLE_COLOR* pclr) override;
    // This put and the others return S_FALSE when a sink refuses the edit. That is a success code,
    // so a caller who checks only for failure will not notice that the value stayed the same.
    HRESULT put_BorderWidth(std::int32_t width) override;
    HRESULT get_BorderWidth(std::int32_t* width) override;
    HRESULT get_BorderStyle(tagBORDERSTYLE* pVal) override;
    // The style passes through PutLong as a 32-bit integer, without a check that it is one of the
    // enumerators.
    HRESULT put_BorderStyle(tagBORDERSTYLE style) override;
    HRESULT put_ForeColor(OLE_COLOR clr) override;
    HRESULT get_ForeColor(OLE_COLOR* pclr) override;
    HRESULT put_Enabled(VARIANT_BOOL vbool) override;
    HRESULT get_Enabled(VARIANT_BOOL* pbool) override;
    HRESULT put_Caption(BSTR strCaption) override;
    HRESULT get_Caption(BSTR* pstrCaption) override;
    HRESULT get_AxisColor(OLE_COLOR* pVal) override;
    HRESULT put_AxisColor(OLE_COLOR newVal) override;
    HRESULT get_TextColor(OLE_COLOR* pVal) override;
    HRESULT put_TextColor(OLE_COLOR newVal) override;
    HRESULT get_TrackAmbients(VARIANT_BOOL* pVal) override;
    HRESULT put_TrackAmbients(VARIANT_BOOL newVal) override;
    HRESULT get_BoldFont(VARIANT_BOOL* pVal) override;
    HRESULT put_BoldFont(VARIANT_BOOL newVal) override;
    HRESULT get_ItalicFont(VARIANT_BOOL* pVal) override;
    HRESULT put_ItalicFont(VARIANT_BOOL newVal) override;
    HRESULT get_UnderlineFont(VARIANT_BOOL* pVal) override;
    HRESULT put_UnderlineFont(VARIANT_BOOL newVal) override;
    HRESULT get_StrikeoutFont(VARIANT_BOOL* pVal) override;
    HRESULT put_StrikeoutFont(VARIANT_BOOL newVal) override;
    HRESULT get_FontSize(std::int32_t* size) override;
    HRESULT put_FontSize(std::int32_t newVal) override;
    HRESULT get_FontName(BSTR* pstrFontName) override;
    HRESULT put_FontName(BSTR newVal) override;
    HRESULT get_ContinuityCheck(VARIANT_BOOL* pVal) override;
    HRESULT put_ContinuityCheck(VARIANT_BOOL newVal) override;
    HRESULT ZoomIn() override;
    HRESULT ZoomOut() override;
    // Governs whether a font put rebuilds the fonts at once; see FontChanged.
    HRESULT BlockFontUpdates(VARIANT_BOOL newVal) override;
    HRESULT UpdateFonts() override;
    HRESULT ShiftPosX() override;
    HRESULT ShiftNegX() override;
    HRESULT ShiftPosY() override;
    HRESULT ShiftNegY() override;
    HRESULT ResetBoundaries() override;
    HRESULT ScriptBkgndColor(BSTR strColor) override;
    HRESULT ScriptSurfaceColor(BSTR strColor) override;
    HRESULT CopyImage() override;
    HRESULT SaveImage(VARIANT_BOOL* pSuccess, BSTR FileName) override;
    HRESULT PrintImage(std::int32_t Left, std::int32_t Top, std::int32_t width, std::int32_t Height,
                       std::int32_t PrinterDC) override;
    HRESULT Refresh() override;
    HRESULT AboutBox() override;

    // IOleControl
    HRESULT GetControlInfo(com::ControlInfo* info) override;
    HRESULT OnAmbientPropertyChange(DISPID id) override;
    HRESULT FreezeEvents(bool freeze) override;

    // IOleObject
    HRESULT SetClientSite(com::IOleClientSite* site) override;
    HRESULT GetClientSite(com::IOleClientSite** site) override;
    // Extents are in hundredths of a millimetre, as OLE defines them, while the rectangles given
    // to DoVerb and SetObjectRects are in pixels. Converting between them needs the screen's
    // resolution.
    HRESULT SetExtent(std::uint32_t aspect, const com::Size* size) override;
    HRESULT GetExtent(std::uint32_t aspect, com::Size* size) override;
    HRESULT GetMiscStatus(std::uint32_t aspect, std::uint32_t* status) override;
    HRESULT DoVerb(std::int32_t verb, com::IOleClientSite* site, QWidget* parent, const com::Rect* position) override;

    // IOleWindow, IOleInPlaceObject
    HRESULT GetWindow(QWidget** window) override;
    HRESULT InPlaceDeactivate() override;
    HRESULT SetObjectRects(const com::Rect* position, const com::Rect* clip) override;

    // IOleInPlaceActiveObject
    HRESULT TranslateAccelerator(const com::Message* message) override;

    // IQuickActivate
    HRESULT QuickActivate(const com::QuickActivateContainer* container, com::QuickActivateControl* control) override;
    HRESULT SetContentExtent(const com::Size* size) override;
    HRESULT GetContentExtent(com::Size* size) override;

    // IObjectSafety
    HRESULT GetInterfaceSafetyOptions(const com::IID& iid, std::uint32_t* supported, std::uint32_t* enabled) override;
    HRESULT SetInterfaceSafetyOptions(const com::IID& iid, std::uint32_t mask, std::uint32_t enabled) override;

    // IPersist, IPersistStreamInit, IPersistStorage, IPersistPropertyBag
    HRESULT GetClassID(com::CLSID* clsid) override;
    HRESULT IsDirty() override;
    HRESULT Load(com::IStream* stream) override;
    // The flags of the Save overloads mean different things: here the flag asks for the unsaved
    // mark to be cleared, while for a storage it says whether the target is the one loaded from.
    HRESULT Save(com::IStream* stream, bool clear_dirty) override;
    HRESULT GetSizeMax(std::uint64_t* size) override;
    HRESULT InitNew() override;
    // This overload belongs to IPersistStorage and the one without parameters to
    // IPersistStreamInit. A container uses one or the other to start a new control.
    HRESULT InitNew(com::IStorage* storage) override;
    HRESULT Load(com::IStorage* storage) override;
    HRESULT Save(com::IStorage* storage, bool same_as_load) override;
    HRESULT SaveCompleted(com::IStorage* storage) override;
    HRESULT HandsOffStorage() override;
    HRESULT Load(com::IPropertyBag* bag, com::IUnknown* error_log) override;
    HRESULT Save(com::IPropertyBag* bag, bool clear_dirty, bool save_all) override;

    // ISupportErrorInfo
    HRESULT InterfaceSupportsErrorInfo(const com::IID& iid) override;

    // ISpecifyPropertyPages, IPerPropertyBrowsing, ICategorizeProperties
    HRESULT GetPages(com::CountedGuids* pages) override;
    HRESULT GetDisplayString(DISPID id, BSTR* text) override;
    HRESULT MapPropertyToPage(DISPID id, com::CLSID* page) override;
    // Each string is paired with a cookie, and the container hands the chosen cookie back to
    // GetPredefinedValue to get the actual value.
    HRESULT GetPredefinedStrings(DISPID id, com::CountedStrings* strings, com::CountedWords* cookies) override;
    HRESULT GetPredefinedValue(DISPID id, std::uint32_t cookie, com::Variant* value) override;
    HRESULT MapPropertyToCategory(DISPID id, std::int32_t* category) override;
    HRESULT GetCategoryName(std::int32_t category, std::uint32_t locale, BSTR* name) override;

    // IConnectionPointContainer
    HRESULT FindConnectionPoint(const com::IID& iid, com::IConnectionPoint** point) override;

    // IProvideClassInfo2
    HRESULT GetClassInfo(const com::TypeInfo** info) override;
    HRESULT GetGUID(std::uint32_t kind, com::Guid* guid) override;

    // Scene invalidation: the renderer rebuilds what these mark.
    void InvalidateRoom();
    void InvalidateSurface();
    void InvalidateAxes();
    void InvalidateAllLists();
    void InvalidateAndRepaint();
    void RelayoutWindow();
    void NotifyPropertyChanged(DISPID id);

    // The control window and its GL square (what the window's messages run).
    HRESULT OnDraw(QPainter& painter, const QRect& bounds);
    bool InitOpenGL();
    void SetupPixelFormat();
    // RelayoutWindow passes m_rcGL itself and, when this returns true, takes the viewport size
    // from it.
    bool LayoutGLWindow(com::Rect& square);
    int GetBorderThickness() const noexcept;
    void DrawBorder(QPainter& painter);
    void OrbitCamera(float x, float y);
    void ReleaseOpenGL();
    void RenderFrame(int target);
    void InitLighting();

    // The scene renderer: one frame's parts, each a display list.
    void DrawScene();
    void RebuildFonts();
    void DrawRoom();
    bool DrawWallPicture();
    void BuildSurface(const std::string& text);
    void DrawAxes();
    void DrawAxisLabels();
    void SetMaterialColor(OLE_COLOR colour, int face, float alpha);
    void SetSpecular(int face, float v);
    void ResolveColor(OLE_COLOR colour);
    // Points at three floats inside the control, so a caller who needs the colour later has to
    // copy it.
    const float* resolved_color() const noexcept { return m_fResolvedColor; }
    std::uint32_t axes_list() const noexcept { return m_nAxesList; }
    void OnCreate();
    void OnDestroy();
    void OnSize();
    void OnGLButtonDown(int x, int y);
    void OnGLMouseMove(int x, int y);
    void OnGLButtonUp();
    void OnGLExposed();

    // Null before activation and again once the window is destroyed, because the QPointer behind
    // it clears itself.
    ControlWindow* control_window() const noexcept { return m_window.data(); }
    gl::GLWindow* gl_window() const noexcept { return m_hGLWnd.data(); }
    // Borrowed: the control keeps ownership, and the pointer is null while there is no context.
    gl::GLContext* gl_context() const noexcept { return m_hRC.get(); }
    const com::Rect& gl_rect() const noexcept { return m_rcGL; }
    const QRegion& margin_region() const noexcept { return m_rgnMargin; }
    bool gl_ready() const noexcept { return m_bGLReady != 0; }
    float azimuth() const noexcept { return m_fAzimuth; }
    float elevation() const noexcept { return m_fElevation; }
    const float* eye() const noexcept { return m_vEye; }
    float eye_distance() const noexcept { return m_fEyeDistance; }
    // GL objects this control made in its screen context, freed with it.
    CGLOutlineFont*& screen_outline_font() noexcept { return m_pScreenOutlineFont; }
    // Returned by reference, like its neighbours, so that the caller can put a new object or null
    // straight into the member.
    CGLBitmapFont*& screen_bitmap_font() noexcept { return m_pScreenBitmapFont; }
    CGLTexture*& floor_texture() noexcept { return m_pFloorTexture; }
    CGLTexture*& wall_texture() noexcept { return m_pWallTexture; }

    SceneInvalidation& scene() noexcept { return m_scene; }
    // Read-only from outside; the function, ranges and continuity flag are set by the control.
    const CFunction& mesh() const noexcept { return m_mesh; }
    CCalculator& calculator() noexcept { return m_calculator; }
    bool fonts_blocked() const noexcept { return m_bBlockFontUpdates != 0; }

    // The view box starts as a cube 10 units wide around the origin. These are plain data: writing
    // them marks no list and sends no notice, which is left to the code that changes the box. Each
    // minimum should stay below its maximum.
    double m_dXMin = -5, m_dXMax = 5;
    double m_dYMin = -5, m_dYMax = 5;
    double m_dZMin = -5, m_dZMax = 5;

private:
    ~CKVO_SurfCtlV1() override;
    void* find_interface(const com::IID& iid) noexcept override;

    // The control window arrives with in-place activation; until then every
    // put and method only marks the scene.
    bool IsWindowPresent() const noexcept { return !m_window.isNull(); }
    void RepaintNow();
    void FireViewChange();
    void SyncRanges();

    // Step 2 of the put rule: true when the edit may go ahead.
    bool RequestEdit(DISPID id);
    // The work argument is called unconditionally, so it must not be null; NothingToRebuild is
    // there for that case.
    HRESULT PutColour(DISPID id, OLE_COLOR& stored, OLE_COLOR value, void (CKVO_SurfCtlV1::*work)());
    HRESULT PutLong(DISPID id, std::int32_t& stored, std::int32_t value, void (CKVO_SurfCtlV1::*work)());
    HRESULT PutFlag(DISPID id, int& stored, VARIANT_BOOL value, void (CKVO_SurfCtlV1::*work)());
    HRESULT PutText(DISPID id, com::Bstr& stored, BSTR value, void (CKVO_SurfCtlV1::*work)());
    // Can throw while converting text, so it is called through PutText.
    HRESULT PutTextUnguarded(DISPID id, com::Bstr& stored, BSTR value, void (CKVO_SurfCtlV1::*work)());
    HRESULT InvokeMember(DISPID id, std::uint16_t flags, com::Variant* args, std::uint32_t count, com::Variant* result);
    static HRESULT GetFlag(int stored, VARIANT_BOOL* out);

    void BackColorChanged();
    void ForeColorChanged();
    void TextColorChanged();
    void AxisColorChanged();
    void BorderWidthChanged();
    void NothingToRebuild() {}
    void CaptionChanged();
    void EnabledChanged();
    void FontChanged();
    void ContinuityCheckChanged();
    void ViewBoxChanged();

    bool ReadAmbientColour(DISPID id, OLE_COLOR& colour);
    void TakeAmbientColours();

    HRESULT LoadFromStream(com::IStream* stream);
    HRESULT SaveToStream(com::IStream* stream);
    HRESULT LoadFromBag(com::IPropertyBag* bag, com::IUnknown* error_log);
    HRESULT SaveToBag(com::IPropertyBag* bag, bool clear_dirty);
    HRESULT ApplyLoaded(std::uint32_t cx, std::uint32_t cy, bool have_extent, com::Variant* values);

    // Declared first, hence destroyed last: the module stays locked until the other members are
    // gone.
    com::ModuleLock m_moduleLock;
    com::PropertyNotifyPoint m_propertyNotify;
    // A counted reference. If the container also holds the control, the two keep each other alive
    // until the site is cleared.
    com::ComPtr<com::IOleClientSite> m_spClientSite;

    // PutColour compares raw values, so a system colour index and the plain RGB value it resolves
    // to count as different colours.
    OLE_COLOR m_clrBackColor = 0xC0DCC0;
    OLE_COLOR m_clrTextColor = 0x0000FF;
    OLE_COLOR m_clrAxisColor = 0x8080FF;
    OLE_COLOR m_clrForeColor = 0x0000FF;
    std::int32_t m_nBorderWidth = 4;
    // Kept as a 32-bit integer, not as the enum, because PutLong takes the stored value by
    // reference.
    std::int32_t m_nBorderStyle = bsLine;
    com::Bstr m_bstrCaption;
    // The flags are ints that hold 0 or 1. Code that sets one directly must use exactly 1 for
    // true, as GetFlag reports any other value as false.
    int m_bTrackAmbients = 1;
    int m_bEnabled = 1;
    int m_bBoldFont = 1;
    int m_bItalicFont = 0;
    int m_bUnderlineFont = 0;
    int m_bStrikeoutFont = 0;
    std::int32_t m_nFontSize = 12;
    com::Bstr m_bstrFontName;
    int m_bContinuityCheck = 1;

    // Must stay above m_mesh, which points to a function found in it.
    CCalculator m_calculator;
    CFunction m_mesh;

    // Blocked from the start, so font puts on a new control rebuild nothing until updates are
    // allowed.
    int m_bBlockFontUpdates = 1;
    std::uint8_t m_bAmbientColorsTaken = 0;
    float m_fAzimuth = 348.8046875f;
    float m_fElevation = 23.57818f;
    float m_fEyeDistance = 11.25f;
    // Must agree with the angles and distance above. The height is 11.25 * sin(23.578) = 4.5 and
    // the horizontal reach 11.25 * cos(23.578) = 10.311; with azimuth 348.805 that gives x =
    // 10.311 * sin = -2.002 and y = -10.311 * cos = -10.115. Changing one start value means
    // working out the others again.
    float m_vEye[3] = {-2.00188f, -10.11459f, 4.5f};
    // The fourth component of 1 makes this a point in space in OpenGL's convention; 0 would make
    // it a direction.
    float m_vLightPosition[4] = {4.5f, -12.0f, 6.5f, 1.0f};
    SceneInvalidation m_scene;
    CDisplayInfo m_displayInfo;

    // Control window and GL state; GL objects live while the window does.
    QPointer<ControlWindow> m_window;
    std::optional<QCursor> m_hDragCursor;
    // The QPointer members do not own their widgets. They turn null when the widget is destroyed,
    // so they can be tested before use.
    QPointer<gl::GLWindow> m_hGLWnd;
    QPointer<QWidget> m_glContainer;
    // Its width and height give the viewport size, but the viewport starts at 0, 0 because it is
    // relative to the GL window.
    com::Rect m_rcGL;
    QRegion m_rgnMargin;
    QPointer<gl::GLWindow> m_hDC;
    std::unique_ptr<gl::GLContext> m_hRC;
    std::optional<LogicalPalette> m_hPalette; // only on palette displays
    std::uint8_t m_bGLReady = 0;
    float m_fDragStartX = 0, m_fLastDragY = 0;
    float m_fDragDirX = 0, m_fDragDirY = 0;
    // Destroying the control does not free what these four pointers refer to; that takes an
    // explicit delete while the screen context is current.
    CGLOutlineFont* m_pScreenOutlineFont = nullptr;
    CGLBitmapFont* m_pScreenBitmapFont = nullptr;
    CGLTexture* m_pFloorTexture = nullptr;
    CGLTexture* m_pWallTexture = nullptr;

    // Scene renderer: list names and textures of the context drawing now,
    // and the fonts of both contexts.
    std::uint32_t m_nRoomList = 0, m_nSurfaceList = 0, m_nAxesList = 0, m_nLabelsList = 0;
    CGLOutlineFont* m_pOffscreenOutlineFont = nullptr;
    CGLBitmapFont* m_pOffscreenBitmapFont = nullptr;
    // An alias that dangles if the font it refers to is deleted, so it has to be reset along with
    // that font.
    CGLOutlineFont* m_pCurrentOutlineFont = nullptr; // not owned
    CGLBitmapFont* m_pCurrentBitmapFont = nullptr;   // not owned
    float m_fResolvedColor[3] = {0, 0, 0};
    std::string CaptionText() const;
    int FontAttributeBits() const noexcept;
    QString FontFace() const;
    void LoadWallPicture(CGLTexture* texture);
    void DeleteSceneLists();
    void DeleteSceneTextures();
    void DeleteScreenFonts();
    // The screen's lists, textures and fonts, with the screen context current.
    void ReleaseScene();

    // Image export: everything exists only during one export.
    struct SceneObjects {
        // Zero is never a valid display list name in OpenGL, so a default SceneObjects means that
        // nothing has been built.
        std::uint32_t room = 0, surface = 0, axes = 0, labels = 0;
        CGLTexture* floor = nullptr;
        CGLTexture* wall = nullptr;
    };
    void SwapSceneObjects(SceneObjects& other) noexcept;
    bool CanExport() const noexcept;
    bool CreateOffscreenContext(int w, int h);
    void CreateOffscreenFonts(int w);
    void PrepareOffscreenFrame(int w, int h);
    void ReadOffscreenFrame();
    void ReleaseOffscreenContext();
    QImage OffscreenImage() const;
    // Declared before the offscreen context and therefore destroyed after it.
    DibImagePtr m_pOffscreenDib;
    std::unique_ptr<gl::OffscreenContext> m_hOffscreenRC;
    SceneObjects m_screenObjects; // the screen's, while an export draws
    // The contents of m_screenObjects cannot answer this: all zeros may also be a screen scene
    // that was never built.
    bool m_bScreenObjectsAside = false;

    // Set in the constructor to 300 by 300 pixels in hundredths of a millimetre: 7938 each way at
    // 96 pixels per inch, 6350 at 120. The current extent starts out equal to it.
    com::Size m_sizeNatural;
    com::Size m_sizeExtent;
    // Set for each accepted property change; a put that is refused or changes nothing leaves it
    // alone.
    bool m_bRequiresSave = false;
    // A count and not a flag, so nested freezes need as many thaws. Above zero, RequestEdit grants
    // edits without asking the sinks.
    int m_nFreezeEvents = 0;
    std::uint32_t m_dwSafetyEnabled = 0;
};
