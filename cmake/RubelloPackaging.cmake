# The Debian package made by CPack from the installed files: scripts/package builds it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rubello)
set(CPACK_PACKAGE_VENDOR "The Rubello developers")
set(CPACK_PACKAGE_CONTACT "The Rubello developers <rubello@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://rubello.example.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game: burst groups of hearts and clear the board")
# Debian wants the long description in lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION "Click a group of two or more touching hearts of one colour to burst
them; the hearts left over shift up and toward the centre. Three levels, a
self-playing demo, a top ten for every level and music. Includes rubello-tool,
which looks inside the game's files.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Shared libraries are found by dpkg-shlibdeps; the soundfont (music), the Liberation fonts
# (fontconfig resolves the game's text faces to them at run time) and xdg-open (web addresses)
# are used by file name and by program, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "timgm6mb-soundfont, fonts-liberation2, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "desktop-file-utils, hicolor-icon-theme")
include(CPack)
