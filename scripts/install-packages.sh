#!/usr/bin/env bash
# Installs every Debian package the program, its tests and benchmarks need (as root).
set -euo pipefail
PACKAGES=(
  # building
  cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libwmf-dev libxcb1-dev ccache clang-format git
  # libwmf's pkg-config file links -lexpat -ljpeg, but libwmf-dev does not pull their headers and links
  libexpat1-dev libjpeg-dev
  # photo metadata (EXIF, IPTC, XMP: date taken, camera, place, titles) is read through exiv2
  libexiv2-dev
  # TGA pictures (Qt's reader takes only uncompressed TrueVision 2.0 files) through stb_image
  libstb-dev
  # still WebP pictures decoded scaled by libwebp itself (Qt's plugin decodes them whole)
  libwebp-dev
  # HEIC pictures of phones and AVIF through libheif
  libheif-dev
  # JPEG XL through libjxl
  libjxl-dev
  # camera RAW files (their embedded previews) through libraw
  libraw-dev
  # colour profiles of pictures applied through lcms2; PNG's compressed profiles read with zlib;
  # CMYK JPEGs decoded by libjpeg itself (libjpeg-dev above)
  liblcms2-dev zlib1g-dev
  # PNG thumbnails shrunk row by row while libpng reads them (Qt's reader decodes them whole)
  libpng-dev
  # TIFF scans of 16 bits a channel through libtiff, shrunk while read (Qt's reader decodes them whole)
  libtiff-dev
  # the Debian package and its checks: cpack finds the dependencies with dpkg-shlibdeps
  dpkg-dev file desktop-file-utils appstream
  # running
  libqt6widgets6 libqt6printsupport6 libwmf-0.2-7 libstb0 libwebp7 libheif1 libjxl0.7 libraw20 liblcms2-2 libtiff6 libpng16-16 fonts-urw-base35 fonts-ipafont-gothic fonts-ipafont-mincho
  qt6-translations-l10n
  # Ghostscript's standard press profile, through which CMYK JPEGs without a profile are shown
  libgs-common
  # PNG is built into Qt; TIFF, WebP and the other picture types the addition lists come from here
  qt6-image-formats-plugins
  # tests: a real X server, a small window manager, the tools that drive and read it
  xvfb xauth x11-utils xdotool xclip imagemagick jwm cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils
  # writes the metadata fixtures of the tests, and is the peer of the metadata benchmark
  libimage-exiftool-perl
  # reference decodes of the picture types read through their own libraries, and their encoders
  webp libheif-examples libavif-bin libjxl-tools libraw-bin
  # colour tests: lcms2's own transforms (jpgicc, tificc) as the reference, and the profiles
  # the tagged pictures are made with (wide-gamut, LUT-based, one that swaps red and green)
  liblcms2-utils icc-profiles-free colord-data
  # colour and text checks on screenshots; fonts listed by fc-list; the Latin-only font the
  # start-up test hides the Japanese fonts behind
  python3 fontconfig fonts-dejavu-core
  # reading the program as a screen reader does: a session bus, the AT-SPI bus and registry,
  # and the Python client the accessibility test uses
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi
  # a Wayland session to run in: the compositor (its X11 backend shows in Xvfb and takes
  # xdotool's input), XWayland beside it, and Qt's Wayland platform
  weston xwayland qt6-wayland
  # reading numbers off the screen in end-to-end tests
  tesseract-ocr tesseract-ocr-eng
  # a real browser for the web album the `--make` command writes (headless screenshots and pages)
  chromium
  # the manual page is compressed as Debian keeps them
  gzip
  # benchmarks
  libvips-tools libjpeg-turbo-progs
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
