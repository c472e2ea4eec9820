# QuaZip and Poppler's C++ interface (Debian's libquazip1-qt6-dev and libpoppler-cpp-dev), for the
# whole build: QuaZip::QuaZip and PkgConfig::PopplerCpp.
find_package(QuaZip-Qt6 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(PopplerCpp REQUIRED IMPORTED_TARGET GLOBAL poppler-cpp)
