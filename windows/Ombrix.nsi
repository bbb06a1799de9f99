; SPDX-License-Identifier: GPL-3.0-or-later
; SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

; The Windows installer: per user, without administrator rights, into
; %LOCALAPPDATA%\Programs\Ombrix, with Start-menu shortcuts to the program,
; its manual (the PDF, and the page for a screen reader) and its example
; circuits, and an entry in Apps & features. windows/package.sh passes VERSION, ICON, LISTS (the
; generated install.nsh and uninstall.nsh) and OUTFILE.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"

!define APPKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Ombrix"

Name "Ombrix ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Ombrix"
InstallDirRegKey HKCU "${APPKEY}" "InstallLocation"
BrandingText "Equipe Kestrovan de Ensino"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1046 "ProductName" "Ombrix"
VIAddVersionKey /LANG=1046 "CompanyName" "Equipe Kestrovan de Ensino"
VIAddVersionKey /LANG=1046 "FileDescription" "Instalador do Ombrix"
VIAddVersionKey /LANG=1046 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1046 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1046 "LegalCopyright" "GPL-3.0-or-later"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "PortugueseBR"

Section "Ombrix"
    SetShellVarContext current
    !include "${LISTS}/install.nsh"
    WriteUninstaller "$INSTDIR\Desinstalar.exe"

    ; The shortcut starts the program in its own folder, where
    ; "Arquivo de ajuda" finds Ombrix.pdf.
    SetOutPath "$INSTDIR"
    CreateShortCut "$SMPROGRAMS\Ombrix.lnk" "$INSTDIR\Ombrix.exe" "" "$INSTDIR\Ombrix.exe" 0
    CreateShortCut "$SMPROGRAMS\Manual do Ombrix.lnk" "$INSTDIR\Ombrix.pdf"
    CreateShortCut "$SMPROGRAMS\Manual do Ombrix para leitor de tela.lnk" "$INSTDIR\Ombrix.html"
    CreateShortCut "$SMPROGRAMS\Exemplos do Ombrix.lnk" "$INSTDIR\exemplos"

    WriteRegStr HKCU "${APPKEY}" "DisplayName" "Ombrix"
    WriteRegStr HKCU "${APPKEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${APPKEY}" "Publisher" "Equipe Kestrovan de Ensino"
    WriteRegStr HKCU "${APPKEY}" "DisplayIcon" "$INSTDIR\Ombrix.exe,0"
    WriteRegStr HKCU "${APPKEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${APPKEY}" "UninstallString" '"$INSTDIR\Desinstalar.exe"'
    WriteRegStr HKCU "${APPKEY}" "QuietUninstallString" '"$INSTDIR\Desinstalar.exe" /S'
    WriteRegDWORD HKCU "${APPKEY}" "NoModify" 1
    WriteRegDWORD HKCU "${APPKEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    Delete "$SMPROGRAMS\Ombrix.lnk"
    Delete "$SMPROGRAMS\Manual do Ombrix.lnk"
    Delete "$SMPROGRAMS\Manual do Ombrix para leitor de tela.lnk"
    Delete "$SMPROGRAMS\Exemplos do Ombrix.lnk"
    !include "${LISTS}/uninstall.nsh"
    Delete "$INSTDIR\Desinstalar.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${APPKEY}"
SectionEnd
