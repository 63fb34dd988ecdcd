/*
 * Saves a shortcut through late-bound automation on WScript.Shell. CreateShortcut returns a
 * shortcut object, its TargetPath property is set, and then Save writes it. Variant and Text own a
 * VARIANT and a BSTR, so each is freed on every return path. Member and Invoke resolve a name to a
 * DISPID and call it with at most one argument.
 */
#include "win32/ScriptShortcuts.h"

#include <windows.h>

#include <oleauto.h>

#include "win32/ComObjects.h"
#include "win32/WideText.h"

namespace nx {
namespace {

class Variant {
public:
  Variant() { VariantInit(&value); }
  ~Variant() { VariantClear(&value); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  VARIANT value;
};

class Text {
public:
  explicit Text(std::string_view text) : text_(SysAllocString(Widen(text).c_str())) {}
  ~Text() { SysFreeString(text_); }
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
  BSTR get() const { return text_; }

private:
  BSTR text_;
};

// DISPID_UNKNOWN stays when GetIDsOfNames fails, and Invoke takes that as a missing member.
DISPID Member(IDispatch* object, const wchar_t* name) {
  DISPID id = DISPID_UNKNOWN;
  auto* names = const_cast<LPOLESTR>(name);
  object->GetIDsOfNames(IID_NULL, &names, 1, LOCALE_USER_DEFAULT, &id);
  return id;
}

bool Invoke(IDispatch* object, const wchar_t* name, WORD flags, VARIANT* argument, VARIANT* result) {
  DISPID id = Member(object, name);
  if (id == DISPID_UNKNOWN) return false;
  // A property put must name its single argument DISPID_PROPERTYPUT, while a method call passes
  // its argument unnamed.
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS parameters{argument, flags == DISPATCH_PROPERTYPUT ? &named : nullptr, argument ? 1u : 0u,
                        flags == DISPATCH_PROPERTYPUT ? 1u : 0u};
  return SUCCEEDED(object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters, result, nullptr, nullptr));
}

}  // namespace

bool SaveScriptShortcut(std::string_view linkFile, std::string_view target) {
  ComScope com;
  CLSID shellClass;
  if (FAILED(CLSIDFromProgID(L"WScript.Shell", &shellClass))) return false;
  Released<IDispatch> shell;
  if (FAILED(CoCreateInstance(shellClass, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IDispatch,
                              reinterpret_cast<void**>(&shell.pointer))))
    return false;
  Text path(linkFile);
  // A plain VARIANT, not a Variant: it only borrows the BSTRs that path and targetPath own, so
  // clearing it would free them a second time.
  VARIANT argument;
  VariantInit(&argument);
  argument.vt = VT_BSTR;
  argument.bstrVal = path.get();
  Variant link;
  // The result must be a non-null dispatch pointer before it is used as the shortcut object;
  // link's destructor releases it through VariantClear.
  if (!Invoke(shell.pointer, L"CreateShortcut", DISPATCH_METHOD, &argument, &link.value) ||
      link.value.vt != VT_DISPATCH || !link.value.pdispVal)
    return false;
  Text targetPath(target);
  argument.bstrVal = targetPath.get();
  return Invoke(link.value.pdispVal, L"TargetPath", DISPATCH_PROPERTYPUT, &argument, nullptr) &&
         Invoke(link.value.pdispVal, L"Save", DISPATCH_METHOD, nullptr, nullptr);
}

}  // namespace nx
