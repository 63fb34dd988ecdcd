/*
 * Hosts the engine's web browser as an in-place OLE object inside a child window. Create makes the
 * window, the constructor binds a Site to it, and Embed starts OLE, checks that the HTML engine
 * exists, creates the browser, hands it the Site, activates it in place and silences it; any
 * failed step makes Create return null. The Site answers what the engine asks its container: the
 * window and frame to draw in, the host's UI flags and the ambient download control that limits
 * what a page may do. Navigate loads addresses, WM_SIZE keeps the browser filling the window, and
 * the destructor releases in reverse order.
 */
#include "wingui/WebBrowser.h"

#include <exdisp.h>
#include <mshtmdid.h>
#include <mshtmhst.h>
#include <ole2.h>

#include "win32/WideText.h"

namespace nx::gui {
namespace {

// What a page may do here: it comes from the web and would run locally, so
// no scripts, Java or ActiveX, and nothing fetched from the network.
constexpr LONG kDownloadControl = DLCTL_DLIMAGES | DLCTL_NO_SCRIPTS | DLCTL_NO_JAVA | DLCTL_NO_RUNACTIVEXCTLS |
                                  DLCTL_NO_DLACTIVEXCTLS | DLCTL_NO_FRAMEDOWNLOAD | DLCTL_NO_BEHAVIORS |
                                  DLCTL_NO_CLIENTPULL | DLCTL_SILENT | DLCTL_FORCEOFFLINE;

// {25336920-03F9-11CF-8FD0-00AA00686F13}, the HTML document of the engine.
constexpr CLSID kHtmlDocument = {0x25336920, 0x03F9, 0x11CF, {0x8F, 0xD0, 0x00, 0xAA, 0x00, 0x68, 0x6F, 0x13}};

// Without an engine the browser makes a window but never a page, so the
// engine itself is tried first. Wine without its Gecko package refuses here
// at once; with mshtml switched off it cannot even load.
bool HtmlEngineExists() {
  // Needs COM on the thread, which the OleInitialize in Embed provides before this call.
  IUnknown* document = nullptr;
  if (FAILED(CoCreateInstance(kHtmlDocument, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                              reinterpret_cast<void**>(&document))))
    return false;
  document->Release();
  return true;
}

}  // namespace

// The few container interfaces an embedded browser asks its host for. It
// lives as long as the browser it serves, so counting references is moot.
class WebBrowser::Site : public IOleClientSite,
                         public IOleInPlaceSite,
                         public IOleInPlaceFrame,
                         public IDocHostUIHandler,
                         public IDispatch {
public:
  explicit Site(HWND window) : window_(window) {}

  // Every interface is this one object cast to the matching base; IOleWindow goes to the site's
  // and IOleInPlaceUIWindow to the frame's, as both share GetWindow.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (id == IID_IUnknown || id == IID_IOleClientSite)
      *object = static_cast<IOleClientSite*>(this);
    else if (id == IID_IOleWindow || id == IID_IOleInPlaceSite)
      *object = static_cast<IOleInPlaceSite*>(this);
    else if (id == IID_IOleInPlaceUIWindow || id == IID_IOleInPlaceFrame)
      *object = static_cast<IOleInPlaceFrame*>(this);
    else if (id == __uuidof(IDocHostUIHandler))
      *object = static_cast<IDocHostUIHandler*>(this);
    else if (id == IID_IDispatch)
      *object = static_cast<IDispatch*>(this);
    else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    return S_OK;
  }
  // The counts are fixed and never delete: the Site is owned by site_ and freed with its
  // WebBrowser.
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  // IOleClientSite
  HRESULT STDMETHODCALLTYPE SaveObject() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** moniker) override {
    *moniker = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** container) override {
    *container = nullptr;
    // No container is offered for the engine to enumerate.
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

  // IOleWindow, for the site and the frame alike
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
    *window = window_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  // IOleInPlaceSite
  HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnUIActivate() override { return S_OK; }
  // The Site is its own frame, there is no separate document window, and the page fills and is
  // clipped to the host window's client area.
  HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* position,
                                             RECT* clip, OLEINPLACEFRAMEINFO* info) override {
    *frame = this;
    *document = nullptr;
    GetClientRect(window_, position);
    *clip = *position;
    info->fMDIApp = FALSE;
    // GA_ROOT gives the top-level window that holds the host window.
    info->hwndFrame = GetAncestor(window_, GA_ROOT);
    info->haccel = nullptr;
    info->cAccelEntries = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnPosRectChange(const RECT*) override { return S_OK; }

  // IOleInPlaceFrame
  HRESULT STDMETHODCALLTYPE GetBorder(RECT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return S_OK; }
  // S_FALSE: the message is no accelerator of the host's, so the engine goes on with it.
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG*, WORD) override { return S_FALSE; }

  // IDocHostUIHandler: the engine's defaults, with the forms' own
  // auto-complete switched on, which is what the preview page is for.
  HRESULT STDMETHODCALLTYPE ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE GetHostInfo(DOCHOSTUIINFO* info) override {
    // Forms' auto-complete on and no 3D border around the page.
    info->dwFlags = DOCHOSTUIFLAG_ENABLE_FORMS_AUTOCOMPLETE | DOCHOSTUIFLAG_NO3DBORDER;
    info->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                                   IOleInPlaceUIWindow*) override {
    // S_FALSE lets the engine show its own menus and toolbars, since the host has none.
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE HideUI() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE UpdateUI() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnDocWindowActivate(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnFrameWindowActivate(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG*, const GUID*, DWORD) override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE GetOptionKeyPath(LPOLESTR* key, DWORD) override {
    *key = nullptr;
    // No key of the host's own, so the engine reads its default settings.
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE GetDropTarget(IDropTarget*, IDropTarget** target) override {
    *target = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetExternal(IDispatch** external) override {
    *external = nullptr;
    // Pages get no window.external object from the host.
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE TranslateUrl(DWORD, LPWSTR, LPWSTR* translated) override {
    *translated = nullptr;
    // Every address is used as the page gave it.
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE FilterDataObject(IDataObject*, IDataObject** result) override {
    *result = nullptr;
    return S_FALSE;
  }

  // IDispatch: the ambient properties the engine asks its host for.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                                   UINT*) override {
    // Only the download-control ambient property is answered; every other one reports not found,
    // and the engine keeps its default.
    if (member != DISPID_AMBIENT_DLCONTROL || !result) return DISP_E_MEMBERNOTFOUND;
    VariantInit(result);
    result->vt = VT_I4;
    result->lVal = kDownloadControl;
    return S_OK;
  }

private:
  HWND window_;
};

std::unique_ptr<WebBrowser> WebBrowser::Create(HWND parent, Bounds bounds) {
  // If Embed fails, the returned null destroys the half-built object, and the destructor releases
  // only what was acquired.
  std::unique_ptr<WebBrowser> browser(new WebBrowser(parent, bounds));
  if (!browser->Embed()) return nullptr;
  return browser;
}

WebBrowser::WebBrowser(HWND parent, Bounds bounds) {
  // The window comes first because the Site needs its handle.
  CreateWindowOfClass(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, parent, bounds);
  site_ = std::make_unique<Site>(hwnd_);
}

bool WebBrowser::Embed() {
  // In-place activation needs OLE, not just COM, on this thread.
  oleStarted_ = SUCCEEDED(OleInitialize(nullptr));
  // SUCCEEDED also counts OLE already started on this thread, which still needs its matching
  // OleUninitialize in the destructor.
  if (!oleStarted_ || !HtmlEngineExists()) return false;
  if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                              reinterpret_cast<void**>(&object_))))
    return false;
  RECT area;
  GetClientRect(hwnd_, &area);
  IOleClientSite* site = site_.get();
  // Each step needs the one before; && stops at the first failure. put_Silent keeps the engine
  // from showing dialog boxes.
  return SUCCEEDED(object_->SetClientSite(site)) &&
         SUCCEEDED(object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site, 0, hwnd_, &area)) &&
         SUCCEEDED(object_->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&browser_))) &&
         SUCCEEDED(browser_->put_Silent(VARIANT_TRUE));
}

WebBrowser::~WebBrowser() {
  if (browser_) browser_->Release();
  if (object_) {
    // The object is closed and detached from the Site before the Site, a member, is destroyed
    // after this body.
    object_->Close(OLECLOSE_NOSAVE);
    object_->SetClientSite(nullptr);
    object_->Release();
  }
  if (oleStarted_) OleUninitialize();
}

bool WebBrowser::Navigate(const std::string& address) {
  VARIANT target;
  VariantInit(&target);
  target.vt = VT_BSTR;
  // An empty address loads about:blank. VariantClear frees the string whether or not navigation
  // succeeded.
  target.bstrVal = SysAllocString(Widen(address.empty() ? "about:blank" : address).c_str());
  // Returns false when the string cannot be allocated or Navigate2 fails.
  const bool done = target.bstrVal && SUCCEEDED(browser_->Navigate2(&target, nullptr, nullptr, nullptr, nullptr));
  VariantClear(&target);
  return done;
}

std::optional<LRESULT> WebBrowser::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE && browser_) {
    // WM_SIZE carries the new client width and height, which the browser is set to before the
    // message passes on.
    browser_->put_Width(LOWORD(lParam));
    browser_->put_Height(HIWORD(lParam));
  }
  return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace nx::gui
