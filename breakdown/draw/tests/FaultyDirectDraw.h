#pragma once
// A DirectDraw object whose surfaces fail on command, for what Wine does not
// do by itself: it wraps the real object and hands out surfaces that wrap
// real ones. Lose() makes every live surface lost, as a display-mode change
// does: blits, locks and device contexts on it report DDERR_SURFACELOST
// until it is restored, and a restored surface has lost its pixels (it is
// filled with magenta). Creations can be refused by a test of their
// description, and restoring can be made to fail so that surfaces must be
// made again.
//
// Install() passes every DirectDraw object made afterwards (by the drawer,
// through CreateDirectDraw7) through the fake; Last() is the latest one.
#include "breakdown/draw/DirectDrawObjects.h"

#include <functional>
#include <vector>

class FaultySurface;

class FaultyDirectDraw : public IDirectDraw7 {
public:
    explicit FaultyDirectDraw(IDirectDraw7* real);

    // Objects made afterwards start with refuse set to the given test.
    static void Install(std::function<bool(const DDSURFACEDESC2&)> refuseFirst = nullptr);
    static void Uninstall();
    // The latest object made since Install; null before.
    static FaultyDirectDraw* Last();

    // Every live surface becomes lost.
    void Lose();
    // Surfaces whose description this accepts are refused (DDERR_OUTOFMEMORY).
    std::function<bool(const DDSURFACEDESC2&)> refuse;
    // RestoreAllSurfaces fails and restores nothing.
    bool restoreAllFails = false;
    // IDirectDrawSurface7::Restore fails (DDERR_WRONGMODE).
    bool restoreFails = false;
    // How many surfaces were made, refused and restored, and how often
    // RestoreAllSurfaces was called.
    int created = 0;
    int refused = 0;
    int restored = 0;
    int restoreAllCalls = 0;
    // How many live surfaces are lost.
    int LostCount() const;
    int LiveCount() const { return static_cast<int>(surfaces.size()); }

    // The real surface behind one of ours (the surface itself otherwise).
    static IDirectDrawSurface7* RealOf(IDirectDrawSurface7* surface);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE Compact() override;
    HRESULT STDMETHODCALLTYPE CreateClipper(DWORD dwFlags, LPDIRECTDRAWCLIPPER* lplpDDClipper,
                                            IUnknown* pUnkOuter) override;
    HRESULT STDMETHODCALLTYPE CreatePalette(DWORD dwFlags, LPPALETTEENTRY lpColorTable,
                                            LPDIRECTDRAWPALETTE* lplpDDPalette, IUnknown* pUnkOuter) override;
    HRESULT STDMETHODCALLTYPE CreateSurface(LPDDSURFACEDESC2 lpDDSurfaceDesc, LPDIRECTDRAWSURFACE7* lplpDDSurface,
                                            IUnknown* pUnkOuter) override;
    HRESULT STDMETHODCALLTYPE DuplicateSurface(LPDIRECTDRAWSURFACE7 lpDDSurface,
                                               LPDIRECTDRAWSURFACE7* lplpDupDDSurface) override;
    HRESULT STDMETHODCALLTYPE EnumDisplayModes(DWORD dwFlags, LPDDSURFACEDESC2 lpDDSurfaceDesc, LPVOID lpContext,
                                               LPDDENUMMODESCALLBACK2 lpEnumModesCallback) override;
    HRESULT STDMETHODCALLTYPE EnumSurfaces(DWORD dwFlags, LPDDSURFACEDESC2 lpDDSD, LPVOID lpContext,
                                           LPDDENUMSURFACESCALLBACK7 lpEnumSurfacesCallback) override;
    HRESULT STDMETHODCALLTYPE FlipToGDISurface() override;
    HRESULT STDMETHODCALLTYPE GetCaps(LPDDCAPS lpDDDriverCaps, LPDDCAPS lpDDHELCaps) override;
    HRESULT STDMETHODCALLTYPE GetDisplayMode(LPDDSURFACEDESC2 lpDDSurfaceDesc) override;
    HRESULT STDMETHODCALLTYPE GetFourCCCodes(LPDWORD lpNumCodes, LPDWORD lpCodes) override;
    HRESULT STDMETHODCALLTYPE GetGDISurface(LPDIRECTDRAWSURFACE7* lplpGDIDDSurface) override;
    HRESULT STDMETHODCALLTYPE GetMonitorFrequency(LPDWORD lpdwFrequency) override;
    HRESULT STDMETHODCALLTYPE GetScanLine(LPDWORD lpdwScanLine) override;
    HRESULT STDMETHODCALLTYPE GetVerticalBlankStatus(WINBOOL* lpbIsInVB) override;
    HRESULT STDMETHODCALLTYPE Initialize(GUID* lpGUID) override;
    HRESULT STDMETHODCALLTYPE RestoreDisplayMode() override;
    HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND hWnd, DWORD dwFlags) override;
    HRESULT STDMETHODCALLTYPE SetDisplayMode(DWORD dwWidth, DWORD dwHeight, DWORD dwBPP, DWORD dwRefreshRate,
                                             DWORD dwFlags) override;
    HRESULT STDMETHODCALLTYPE WaitForVerticalBlank(DWORD dwFlags, HANDLE hEvent) override;
    HRESULT STDMETHODCALLTYPE GetAvailableVidMem(LPDDSCAPS2 lpDDCaps, LPDWORD lpdwTotal, LPDWORD lpdwFree) override;
    HRESULT STDMETHODCALLTYPE GetSurfaceFromDC(HDC hdc, LPDIRECTDRAWSURFACE7* pSurf) override;
    HRESULT STDMETHODCALLTYPE RestoreAllSurfaces() override;
    HRESULT STDMETHODCALLTYPE TestCooperativeLevel() override;
    HRESULT STDMETHODCALLTYPE GetDeviceIdentifier(LPDDDEVICEIDENTIFIER2 pDDDI, DWORD dwFlags) override;
    HRESULT STDMETHODCALLTYPE StartModeTest(LPSIZE pModes, DWORD dwNumModes, DWORD dwFlags) override;
    HRESULT STDMETHODCALLTYPE EvaluateMode(DWORD dwFlags, DWORD* pTimeout) override;

private:
    friend class FaultySurface;
    virtual ~FaultyDirectDraw();

    IDirectDraw7* real;
    ULONG references = 1;
    std::vector<FaultySurface*> surfaces;
};
