# The Debian package: `cpack -G DEB` in the build folder, or tools/package.sh.
set(CPACK_PACKAGE_NAME drommel)
set(CPACK_PACKAGE_VENDOR "The Drommel developers")
set(CPACK_PACKAGE_CONTACT "${DROMMEL_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL https://drommel.net/)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "duel of two cannons on one screen")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# CPack puts the summary first and indents this as the control file wants.
set(CPACK_PACKAGE_DESCRIPTION "Drommel (Дроммели) is an arcade duel of two cannons: each moves up and
down its edge of the screen and fires straight across at the other. Two
players share one keyboard, or one player takes on a computer opponent of
three levels. Four weapons, bonuses taken by shooting them, cannons of your
own, a star field.

The game's text is in Russian.")
# The linked libraries come from dpkg-shlibdeps. Listed here: the fonts the game's text is set
# in, and SDL2, which the sound thread loads at run time (dlopen) where shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation2, libsdl2-2.0-0")
# qt6-wayland: the game opens its windows natively on a Wayland desktop.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-comic-neue, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
