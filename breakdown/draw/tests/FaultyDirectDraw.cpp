#include "FaultyDirectDraw.h"

#include <algorithm>
#include <utility>

// A surface of the fake: the real one behind it, and whether it is lost.
class FaultySurface : public IDirectDrawSurface7 {
public:
    FaultySurface(FaultyDirectDraw* owner, IDirectDrawSurface7* real) : owner(owner), real(real) {
        owner->AddRef();
        owner->surfaces.push_back(this);
    }
    bool lost = false;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (riid == IID_IUnknown || riid == IID_IDirectDrawSurface7) {
            *object = this;
            AddRef();
            return S_OK;
        }
        return real->QueryInterface(riid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG left = --references;
        if (left == 0)
            delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE Blt(LPRECT to, LPDIRECTDRAWSURFACE7 source, LPRECT from, DWORD flags,
                                  LPDDBLTFX effects) override {
        if (lost || IsLostSource(source))
            return DDERR_SURFACELOST;
        return real->Blt(to, FaultyDirectDraw::RealOf(source), from, flags, effects);
    }
    HRESULT STDMETHODCALLTYPE BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE7 source, LPRECT from,
                                      DWORD flags) override {
        if (lost || IsLostSource(source))
            return DDERR_SURFACELOST;
        return real->BltFast(x, y, FaultyDirectDraw::RealOf(source), from, flags);
    }
    HRESULT STDMETHODCALLTYPE GetDC(HDC* dc) override { return lost ? DDERR_SURFACELOST : real->GetDC(dc); }
    HRESULT STDMETHODCALLTYPE IsLost() override { return lost ? DDERR_SURFACELOST : DD_OK; }
    HRESULT STDMETHODCALLTYPE Lock(LPRECT rect, LPDDSURFACEDESC2 description, DWORD flags, HANDLE event) override {
        return lost ? DDERR_SURFACELOST : real->Lock(rect, description, flags, event);
    }
    HRESULT STDMETHODCALLTYPE Restore() override {
        if (!lost)
            return DD_OK;
        if (owner->restoreFails)
            return DDERR_WRONGMODE;
        Regain();
        return DD_OK;
    }
    // Restored, with its pixels gone.
    void Regain() {
        lost = false;
        ++owner->restored;
        DDSURFACEDESC2 description = {};
        description.dwSize = sizeof description;
        if (SUCCEEDED(real->GetSurfaceDesc(&description)) && !(description.ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE)) {
            DDBLTFX effects = {};
            effects.dwSize = sizeof effects;
            effects.dwFillColor = 0xFF00FF & ((1u << description.ddpfPixelFormat.dwRGBBitCount) - 1);
            real->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &effects);
        }
    }
    IDirectDrawSurface7* Real() const { return real; }
    HRESULT STDMETHODCALLTYPE PageLock(DWORD dwFlags) override;

    HRESULT STDMETHODCALLTYPE AddAttachedSurface(LPDIRECTDRAWSURFACE7 lpDDSAttachedSurface) override;
    HRESULT STDMETHODCALLTYPE AddOverlayDirtyRect(LPRECT lpRect) override;
    HRESULT STDMETHODCALLTYPE BltBatch(LPDDBLTBATCH lpDDBltBatch, DWORD dwCount, DWORD dwFlags) override;
    HRESULT STDMETHODCALLTYPE DeleteAttachedSurface(DWORD dwFlags, LPDIRECTDRAWSURFACE7 lpDDSAttachedSurface) override;
    HRESULT STDMETHODCALLTYPE EnumAttachedSurfaces(LPVOID lpContext,
                                                   LPDDENUMSURFACESCALLBACK7 lpEnumSurfacesCallback) override;
    HRESULT STDMETHODCALLTYPE EnumOverlayZOrders(DWORD dwFlags, LPVOID lpContext,
                                                 LPDDENUMSURFACESCALLBACK7 lpfnCallback) override;
    HRESULT STDMETHODCALLTYPE Flip(LPDIRECTDRAWSURFACE7 lpDDSurfaceTargetOverride, DWORD dwFlags) override;
    HRESULT STDMETHODCALLTYPE GetAttachedSurface(LPDDSCAPS2 lpDDSCaps,
                                                 LPDIRECTDRAWSURFACE7* lplpDDAttachedSurface) override;
    HRESULT STDMETHODCALLTYPE GetBltStatus(DWORD dwFlags) override;
    HRESULT STDMETHODCALLTYPE GetCaps(LPDDSCAPS2 lpDDSCaps) override;
    HRESULT STDMETHODCALLTYPE GetClipper(LPDIRECTDRAWCLIPPER* lplpDDClipper) override;
    HRESULT STDMETHODCALLTYPE GetColorKey(DWORD dwFlags, LPDDCOLORKEY lpDDColorKey) override;
    HRESULT STDMETHODCALLTYPE GetFlipStatus(DWORD dwFlags) override;
    HRESULT STDMETHODCALLTYPE GetOverlayPosition(LPLONG lplX, LPLONG lplY) override;
    HRESULT STDMETHODCALLTYPE GetPalette(LPDIRECTDRAWPALETTE* lplpDDPalette) override;
    HRESULT STDMETHODCALLTYPE GetPixelFormat(LPDDPIXELFORMAT lpDDPixelFormat) override;
    HRESULT STDMETHODCALLTYPE GetSurfaceDesc(LPDDSURFACEDESC2 lpDDSurfaceDesc) override;
    HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW lpDD, LPDDSURFACEDESC2 lpDDSurfaceDesc) override;
    HRESULT STDMETHODCALLTYPE ReleaseDC(HDC hDC) override;
    HRESULT STDMETHODCALLTYPE SetClipper(LPDIRECTDRAWCLIPPER lpDDClipper) override;
    HRESULT STDMETHODCALLTYPE SetColorKey(DWORD dwFlags, LPDDCOLORKEY lpDDColorKey) override;
    HRESULT STDMETHODCALLTYPE SetOverlayPosition(LONG lX, LONG lY) override;
    HRESULT STDMETHODCALLTYPE SetPalette(LPDIRECTDRAWPALETTE lpDDPalette) override;
    HRESULT STDMETHODCALLTYPE Unlock(LPRECT lpSurfaceData) override;
    HRESULT STDMETHODCALLTYPE UpdateOverlay(LPRECT lpSrcRect, LPDIRECTDRAWSURFACE7 lpDDDestSurface, LPRECT lpDestRect,
                                            DWORD dwFlags, LPDDOVERLAYFX lpDDOverlayFx) override;
    HRESULT STDMETHODCALLTYPE UpdateOverlayDisplay(DWORD dwFlags) override;
    HRESULT STDMETHODCALLTYPE UpdateOverlayZOrder(DWORD dwFlags, LPDIRECTDRAWSURFACE7 lpDDSReference) override;
    HRESULT STDMETHODCALLTYPE GetDDInterface(LPVOID* lplpDD) override;
    HRESULT STDMETHODCALLTYPE PageUnlock(DWORD dwFlags) override;
    HRESULT STDMETHODCALLTYPE SetSurfaceDesc(LPDDSURFACEDESC2 lpDDSD, DWORD dwFlags) override;
    HRESULT STDMETHODCALLTYPE SetPrivateData(REFGUID tag, LPVOID pData, DWORD cbSize, DWORD dwFlags) override;
    HRESULT STDMETHODCALLTYPE GetPrivateData(REFGUID tag, LPVOID pBuffer, LPDWORD pcbBufferSize) override;
    HRESULT STDMETHODCALLTYPE FreePrivateData(REFGUID tag) override;
    HRESULT STDMETHODCALLTYPE GetUniquenessValue(LPDWORD pValue) override;
    HRESULT STDMETHODCALLTYPE ChangeUniquenessValue() override;
    HRESULT STDMETHODCALLTYPE SetPriority(DWORD prio) override;
    HRESULT STDMETHODCALLTYPE GetPriority(LPDWORD prio) override;
    HRESULT STDMETHODCALLTYPE SetLOD(DWORD lod) override;
    HRESULT STDMETHODCALLTYPE GetLOD(LPDWORD lod) override;

private:
    virtual ~FaultySurface() {
        owner->surfaces.erase(std::find(owner->surfaces.begin(), owner->surfaces.end(), this));
        real->Release();
        owner->Release();
    }
    static bool IsLostSource(IDirectDrawSurface7* source);

    FaultyDirectDraw* owner;
    IDirectDrawSurface7* real;
    ULONG references = 1;
};

namespace {
FaultyDirectDraw* last = nullptr;
std::function<bool(const DDSURFACEDESC2&)> initialRefuse;

void Wrap(DirectDrawHolder& object) {
    FaultyDirectDraw* fake = new FaultyDirectDraw(object.Get());
    fake->refuse = initialRefuse;
    object.Get()->AddRef();
    *object.Receive() = fake;
    last = fake;
}
} // namespace

bool FaultySurface::IsLostSource(IDirectDrawSurface7* source) {
    for (FaultySurface* surface : last ? last->surfaces : std::vector<FaultySurface*>())
        if (surface == source)
            return surface->lost;
    return false;
}

FaultyDirectDraw::FaultyDirectDraw(IDirectDraw7* real) : real(real) {}

FaultyDirectDraw::~FaultyDirectDraw() {
    if (last == this)
        last = nullptr;
    real->Release();
}

void FaultyDirectDraw::Install(std::function<bool(const DDSURFACEDESC2&)> refuseFirst) {
    last = nullptr;
    initialRefuse = std::move(refuseFirst);
    SetDirectDrawWrapper(Wrap);
}

void FaultyDirectDraw::Uninstall() {
    SetDirectDrawWrapper(nullptr);
    initialRefuse = nullptr;
}

FaultyDirectDraw* FaultyDirectDraw::Last() {
    return last;
}

void FaultyDirectDraw::Lose() {
    for (FaultySurface* surface : surfaces)
        surface->lost = true;
}

int FaultyDirectDraw::LostCount() const {
    return static_cast<int>(
        std::count_if(surfaces.begin(), surfaces.end(), [](const FaultySurface* surface) { return surface->lost; }));
}

IDirectDrawSurface7* FaultyDirectDraw::RealOf(IDirectDrawSurface7* surface) {
    if (last)
        for (FaultySurface* ours : last->surfaces)
            if (ours == surface)
                return ours->Real();
    return surface;
}

HRESULT STDMETHODCALLTYPE FaultyDirectDraw::QueryInterface(REFIID riid, void** object) {
    if (riid == IID_IUnknown || riid == IID_IDirectDraw7) {
        *object = this;
        AddRef();
        return S_OK;
    }
    return real->QueryInterface(riid, object);
}

ULONG STDMETHODCALLTYPE FaultyDirectDraw::AddRef() {
    return ++references;
}

ULONG STDMETHODCALLTYPE FaultyDirectDraw::Release() {
    ULONG left = --references;
    if (left == 0)
        delete this;
    return left;
}

HRESULT STDMETHODCALLTYPE FaultyDirectDraw::CreateSurface(LPDDSURFACEDESC2 description, LPDIRECTDRAWSURFACE7* surface,
                                                          IUnknown* outer) {
    if (refuse && description && refuse(*description)) {
        ++refused;
        *surface = nullptr;
        return DDERR_OUTOFMEMORY;
    }
    IDirectDrawSurface7* made = nullptr;
    HRESULT result = real->CreateSurface(description, &made, outer);
    if (FAILED(result))
        return result;
    ++created;
    *surface = new FaultySurface(this, made);
    return result;
}

HRESULT STDMETHODCALLTYPE FaultyDirectDraw::RestoreAllSurfaces() {
    ++restoreAllCalls;
    if (restoreAllFails)
        return DDERR_WRONGMODE;
    for (FaultySurface* surface : surfaces)
        if (surface->lost)
            surface->Regain();
    return DD_OK;
}

// Generated delegations: every call the fakes do not change goes to the real object.
HRESULT STDMETHODCALLTYPE FaultySurface::AddAttachedSurface(LPDIRECTDRAWSURFACE7 lpDDSAttachedSurface) {
    return real->AddAttachedSurface(lpDDSAttachedSurface);
}
HRESULT STDMETHODCALLTYPE FaultySurface::AddOverlayDirtyRect(LPRECT lpRect) {
    return real->AddOverlayDirtyRect(lpRect);
}
HRESULT STDMETHODCALLTYPE FaultySurface::BltBatch(LPDDBLTBATCH lpDDBltBatch, DWORD dwCount, DWORD dwFlags) {
    return real->BltBatch(lpDDBltBatch, dwCount, dwFlags);
}
HRESULT STDMETHODCALLTYPE FaultySurface::DeleteAttachedSurface(DWORD dwFlags,
                                                               LPDIRECTDRAWSURFACE7 lpDDSAttachedSurface) {
    return real->DeleteAttachedSurface(dwFlags, lpDDSAttachedSurface);
}
HRESULT STDMETHODCALLTYPE FaultySurface::EnumAttachedSurfaces(LPVOID lpContext,
                                                              LPDDENUMSURFACESCALLBACK7 lpEnumSurfacesCallback) {
    return real->EnumAttachedSurfaces(lpContext, lpEnumSurfacesCallback);
}
HRESULT STDMETHODCALLTYPE FaultySurface::EnumOverlayZOrders(DWORD dwFlags, LPVOID lpContext,
                                                            LPDDENUMSURFACESCALLBACK7 lpfnCallback) {
    return real->EnumOverlayZOrders(dwFlags, lpContext, lpfnCallback);
}
HRESULT STDMETHODCALLTYPE FaultySurface::Flip(LPDIRECTDRAWSURFACE7 lpDDSurfaceTargetOverride, DWORD dwFlags) {
    return real->Flip(lpDDSurfaceTargetOverride, dwFlags);
}
HRESULT STDMETHODCALLTYPE FaultySurface::GetAttachedSurface(LPDDSCAPS2 lpDDSCaps,
                                                            LPDIRECTDRAWSURFACE7* lplpDDAttachedSurface) {
    return real->GetAttachedSurface(lpDDSCaps, lplpDDAttachedSurface);
}
HRESULT STDMETHODCALLTYPE FaultySurface::GetBltStatus(DWORD dwFlags) {
    return real->GetBltStatus(dwFlags);
}
HRESULT STDMETHODCALLTYPE FaultySurface::GetCaps(LPDDSCAPS2 lpDDSCaps) {
    return real->GetCaps(lpDDSCaps);
}
HRESULT STDMETHODCALLTYPE FaultySurface::GetClipper(LPDIRECTDRAWCLIPPER* lplpDDClipper) {
    return real->GetClipper(lplpDDClipper);
}
HRESULT STDMETHODCALLTYPE FaultySurface::GetColorKey(DWORD dwFlags, LPDDCOLORKEY lpDDColorKey) {
    return real->GetColorKey(dwFlags, lpDDColorKey);
}
HRESULT STDMETHODCALLTYPE FaultySurface::GetFlipStatus(DWORD dwFlags) {
    return real->GetFlipStatus(dwFlags);
}
HRESULT STDMETHODCALLTYPE FaultySurface::GetOverlayPosition(LPLONG lplX, LPLONG lplY) {
    return real->GetOverlayPosition(lplX, lplY);
}
HRESULT STDMETHODCALLTYPE FaultySurface::GetPalette(LPDIRECTDRAWPALETTE* lplpDDPalette) {
    return real->GetPalette(lplpDDPalette);
}
HRESULT STDMETHODCALLTYPE FaultySurface::GetPixelFormat(LPDDPIXELFORMAT lpDDPixelFormat) {
    return real->GetPixelFormat(lpDDPixelFormat);
}
HRESULT STDMETHODCALLTYPE FaultySurface::GetSurfaceDesc(LPDDSURFACEDESC2 lpDDSurfaceDesc) {
    return real->GetSurfaceDesc(lpDDSurfaceDesc);
}
HRESULT STDMETHODCALLTYPE FaultySurface::Initialize(LPDIRECTDRAW lpDD, LPDDSURFACEDESC2 lpDDSurfaceDesc) {
    return real->Initialize(lpDD, lpDDSurfaceDesc);
}
HRESULT STDMETHODCALLTYPE FaultySurface::ReleaseDC(HDC hDC) {
    return real->ReleaseDC(hDC);
}
HRESULT STDMETHODCALLTYPE FaultySurface::SetClipper(LPDIRECTDRAWCLIPPER lpDDClipper) {
    return real->SetClipper(lpDDClipper);
}
HRESULT STDMETHODCALLTYPE FaultySurface::SetColorKey(DWORD dwFlags, LPDDCOLORKEY lpDDColorKey) {
    return real->SetColorKey(dwFlags, lpDDColorKey);
}
HRESULT STDMETHODCALLTYPE FaultySurface::SetOverlayPosition(LONG lX, LONG lY) {
    return real->SetOverlayPosition(lX, lY);
}
HRESULT STDMETHODCALLTYPE FaultySurface::SetPalette(LPDIRECTDRAWPALETTE lpDDPalette) {
    return real->SetPalette(lpDDPalette);
}
HRESULT STDMETHODCALLTYPE FaultySurface::Unlock(LPRECT lpSurfaceData) {
    return real->Unlock(lpSurfaceData);
}
HRESULT STDMETHODCALLTYPE FaultySurface::UpdateOverlay(LPRECT lpSrcRect, LPDIRECTDRAWSURFACE7 lpDDDestSurface,
                                                       LPRECT lpDestRect, DWORD dwFlags, LPDDOVERLAYFX lpDDOverlayFx) {
    return real->UpdateOverlay(lpSrcRect, lpDDDestSurface, lpDestRect, dwFlags, lpDDOverlayFx);
}
HRESULT STDMETHODCALLTYPE FaultySurface::UpdateOverlayDisplay(DWORD dwFlags) {
    return real->UpdateOverlayDisplay(dwFlags);
}
HRESULT STDMETHODCALLTYPE FaultySurface::UpdateOverlayZOrder(DWORD dwFlags, LPDIRECTDRAWSURFACE7 lpDDSReference) {
    return real->UpdateOverlayZOrder(dwFlags, lpDDSReference);
}
HRESULT STDMETHODCALLTYPE FaultySurface::GetDDInterface(LPVOID* lplpDD) {
    return real->GetDDInterface(lplpDD);
}
HRESULT STDMETHODCALLTYPE FaultySurface::PageLock(DWORD dwFlags) {
    return real->PageLock(dwFlags);
}
HRESULT STDMETHODCALLTYPE FaultySurface::PageUnlock(DWORD dwFlags) {
    return real->PageUnlock(dwFlags);
}
HRESULT STDMETHODCALLTYPE FaultySurface::SetSurfaceDesc(LPDDSURFACEDESC2 lpDDSD, DWORD dwFlags) {
    return real->SetSurfaceDesc(lpDDSD, dwFlags);
}
HRESULT STDMETHODCALLTYPE FaultySurface::SetPrivateData(REFGUID tag, LPVOID pData, DWORD cbSize, DWORD dwFlags) {
    return real->SetPrivateData(tag, pData, cbSize, dwFlags);
}
HRESULT STDMETHODCALLTYPE FaultySurface::GetPrivateData(REFGUID tag, LPVOID pBuffer, LPDWORD pcbBufferSize) {
    return real->GetPrivateData(tag, pBuffer, pcbBufferSize);
}
HRESULT STDMETHODCALLTYPE FaultySurface::FreePrivateData(REFGUID tag) {
    return real->FreePrivateData(tag);
}
HRESULT STDMETHODCALLTYPE FaultySurface::GetUniquenessValue(LPDWORD pValue) {
    return real->GetUniquenessValue(pValue);
}
HRESULT STDMETHODCALLTYPE FaultySurface::ChangeUniquenessValue() {
    return real->ChangeUniquenessValue();
}
HRESULT STDMETHODCALLTYPE FaultySurface::SetPriority(DWORD prio) {
    return real->SetPriority(prio);
}
HRESULT STDMETHODCALLTYPE FaultySurface::GetPriority(LPDWORD prio) {
    return real->GetPriority(prio);
}
HRESULT STDMETHODCALLTYPE FaultySurface::SetLOD(DWORD lod) {
    return real->SetLOD(lod);
}
HRESULT STDMETHODCALLTYPE FaultySurface::GetLOD(LPDWORD lod) {
    return real->GetLOD(lod);
}
HRESULT STDMETHODCALLTYPE FaultyDirectDraw::Compact() {
    return real->Compact();
}
HRESULT STDMETHODCALLTYPE FaultyDirectDraw::CreateClipper(DWORD dwFlags, LPDIRECTDRAWCLIPPER* lplpDDClipper,
                                                          IUnknown* pUnkOuter) {
    return real->CreateClipper(dwFlags, lplpDDClipper, pUnkOuter);
}
HRESULT STDMETHODCALLTYPE FaultyDirectDraw::CreatePalette(DWORD dwFlags, LPPALETTEENTRY lpColorTable,
                                                          LPDIRECTDRAWPALETTE* lplpDDPalette, IUnknown* pUnkOuter) {
    return real->CreatePalette(dwFlags, lpColorTable, lplpDDPalette, pUnkOuter);
}
HRESULT STDMETHODCALLTYPE FaultyDirectDraw::DuplicateSurface(LPDIRECTDRAWSURFACE7 lpDDSurface,
                                                             LPDIRECTDRAWSURFACE7* lplpDupDDSurface) {
    return real->DuplicateSurface(lpDDSurface, lplpDupDDSurface);
}
HRESULT STDMETHODCALLTYPE FaultyDirectDraw::EnumDisplayModes(DWORD dwFlags, LPDDSURFACEDESC2 lpDDSurfaceDesc,
                                                             LPVOID lpContext,
                                                             LPDDENUMMODESCALLBACK2 lpEnumModesCallback) {
    return real->EnumDisplayModes(dwFlags, lpDDSurfaceDesc, lpContext, lpEnumModesCallback);
}
HRESULT STDMETHODCALLTYPE FaultyDirectDraw::EnumSurfaces(DWORD dwFlags, LPDDSURFACEDESC2 lpDDSD, LPVOID lpContext,
                                                         LPDDENUMSURFACESCALLBACK7 lpEnumSurfacesCallback) {
    return real->EnumSurfaces(dwFlags, lpDDSD, lpContext, lpEnumSurfacesCallback);
}
HRESULT STDMETHODCALLTYPE FaultyDirectDraw::FlipToGDISurface() {
    return real->FlipToGDISurface();
}
HRESULT STDMETHODCALLTYPE FaultyDirectDraw::GetCaps(LPDDCAPS lpDDDriverCaps, LPDDCAPS lpDDHELCaps) {
    return real->GetCaps(lpDDDriverCaps, lpDDHELCaps);
}
HRESULT STDMETHODCALLTYPE FaultyDirectDraw::GetDisplayMode(LPDDSURFACEDESC2 lpDDSurfaceDesc) {
    return real->GetDisplayMode(lpDDSurfaceDesc);
}
HRESULT STDMETHODCALLTYPE FaultyDirectDraw::GetFourCCCodes(LPDWORD lpNumCodes, LPDWORD lpCodes) {
    return real->GetFourCCCodes(lpNumCodes, lpCodes);
}
HRESULT STDMETHODCALLTYPE FaultyDirectDraw::GetGDISurface(LPDIRECTDRAWSURFACE7* lplpGDIDDSurface) {
    return real->GetGDISurface(lplpGDIDDSurface);
}
HRESULT STDMETHODCALLTYPE FaultyDirectDraw::GetMonitorFrequency(LPDWORD lpdwFrequency) {
    return real->GetMonitorFrequency(lpdwFrequency);
}
HRESULT STDMETHODCALLTYPE FaultyDirectDraw::GetScanLine(LPDWORD lpdwScanLine) {
    return real->GetScanLine(lpdwScanLine);
}
HRESULT STDMETHODCALLTYPE FaultyDirectDraw::GetVerticalBlankStatus(WINBOOL* lpbIsInVB) {
    return real->GetVerticalBlankStatus(lpbIsInVB);
}
HRESULT STDMETHODCALLTYPE FaultyDirectDraw::Initialize(GUID* lpGUID) {
    return real->Initialize(lpGUID);
}
HRESULT STDMETHODCALLTYPE FaultyDirectDraw::RestoreDisplayMode() {
    return real->RestoreDisplayMode();
}
HRESULT STDMETHODCALLTYPE FaultyDirectDraw::SetCooperativeLevel(HWND hWnd, DWORD dwFlags) {
    return real->SetCooperativeLevel(hWnd, dwFlags);
}
HRESULT STDMETHODCALLTYPE FaultyDirectDraw::SetDisplayMode(DWORD dwWidth, DWORD dwHeight, DWORD dwBPP,
                                                           DWORD dwRefreshRate, DWORD dwFlags) {
    return real->SetDisplayMode(dwWidth, dwHeight, dwBPP, dwRefreshRate, dwFlags);
}
HRESULT STDMETHODCALLTYPE FaultyDirectDraw::WaitForVerticalBlank(DWORD dwFlags, HANDLE hEvent) {
    return real->WaitForVerticalBlank(dwFlags, hEvent);
}
HRESULT STDMETHODCALLTYPE FaultyDirectDraw::GetAvailableVidMem(LPDDSCAPS2 lpDDCaps, LPDWORD lpdwTotal,
                                                               LPDWORD lpdwFree) {
    return real->GetAvailableVidMem(lpDDCaps, lpdwTotal, lpdwFree);
}
HRESULT STDMETHODCALLTYPE FaultyDirectDraw::GetSurfaceFromDC(HDC hdc, LPDIRECTDRAWSURFACE7* pSurf) {
    return real->GetSurfaceFromDC(hdc, pSurf);
}
HRESULT STDMETHODCALLTYPE FaultyDirectDraw::TestCooperativeLevel() {
    return real->TestCooperativeLevel();
}
HRESULT STDMETHODCALLTYPE FaultyDirectDraw::GetDeviceIdentifier(LPDDDEVICEIDENTIFIER2 pDDDI, DWORD dwFlags) {
    return real->GetDeviceIdentifier(pDDDI, dwFlags);
}
HRESULT STDMETHODCALLTYPE FaultyDirectDraw::StartModeTest(LPSIZE pModes, DWORD dwNumModes, DWORD dwFlags) {
    return real->StartModeTest(pModes, dwNumModes, dwFlags);
}
HRESULT STDMETHODCALLTYPE FaultyDirectDraw::EvaluateMode(DWORD dwFlags, DWORD* pTimeout) {
    return real->EvaluateMode(dwFlags, pTimeout);
}
