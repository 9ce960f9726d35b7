#!/bin/sh
# Draws the application's own resource pictures into resources/. Only ImageMagick drawing primitives
# and the DejaVu fonts are used, so the pictures carry no third-party artwork. Run from anywhere:
#   tools/make_resource_pictures.sh
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
out="$here/resources"
mkdir -p "$out"

fonts=/usr/share/fonts/truetype/dejavu
bold="$fonts/DejaVuSans-Bold.ttf"
for f in "$bold"; do
  [ -f "$f" ] || { echo "missing font: $f" >&2; exit 1; }
done
command -v convert >/dev/null || { echo "ImageMagick's convert is needed" >&2; exit 1; }

# Written without time stamps or comments, so the files only change when the drawing does.
clean="-depth 8 -strip -define png:exclude-chunks=date,time"

# Preview placeholder: light grey with a faint picture-frame glyph in the middle.
convert -size 380x260 xc:'#e9e9e9' \
  -fill none -stroke '#c9c9c9' -strokewidth 3 -draw 'roundrectangle 140,85 240,175 8,8' \
  -stroke none -fill '#d2d2d2' -draw 'polygon 148,167 178,128 198,150 212,136 232,167' \
  -fill '#d2d2d2' -draw 'circle 214,108 214,117' \
  $clean "$out/empty.png"

# Application icon: a rounded tile with two stacked photo frames showing a landscape.
convert -size 128x128 xc:none \
  \( -size 120x120 gradient:'#2f8fd8-#1c4f9c' \) -geometry +4+4 -compose over -composite \
  \( -size 128x128 xc:none -fill white -draw 'roundrectangle 4,4 123,123 22,22' \) \
  -compose dst-in -composite -compose over \
  -fill '#ffffff99' -stroke none -draw 'rotate -10 roundrectangle 10,40 84,100 4,4' \
  -fill white -draw 'roundrectangle 34,30 112,96 4,4' \
  -fill '#8fd0ff' -draw 'rectangle 40,36 106,82' \
  -fill '#ffd24a' -draw 'circle 92,48 92,55' \
  -fill '#3d9a4a' -draw 'polygon 40,82 60,56 74,70 84,62 106,82' \
  -fill '#2b6e35' -draw 'polygon 40,82 52,70 66,82' \
  -fill white -font "$bold" -pointsize 15 -gravity south -annotate +0+8 'Pictavo' \
  $clean "$out/Pictavo-icon-128.png"

# JPEG repair icon: a page marked JPG with a wrench across its corner.
convert -size 128x128 xc:none \
  -fill '#00000030' -stroke none -draw 'roundrectangle 22,10 102,120 6,6' \
  -fill white -stroke '#7a8794' -strokewidth 2 -draw 'polygon 20,8 80,8 100,28 100,116 20,116' \
  -fill '#dfe5ea' -draw 'polygon 80,8 80,28 100,28' \
  -stroke none -fill '#e0623a' -draw 'roundrectangle 28,40 92,64 4,4' \
  -fill white -font "$bold" -pointsize 17 -gravity northwest -annotate +36+42 'JPG' \
  -fill '#c5ccd3' -draw 'rectangle 30,74 90,78' -draw 'rectangle 30,84 82,88' \
  -fill '#5b6670' -stroke '#39424a' -strokewidth 2 \
  -draw 'polygon 58,118 64,124 104,84 98,78' \
  -draw 'circle 104,78 116,78' \
  -fill none -stroke none -fill '#ffffff' -draw 'circle 106,76 110,76' \
  $clean "$out/fixJPEGicon.png"

# About window picture: a small photo-like landscape with a lake at dusk.
convert -size 256x256 gradient:'#f6c27a-#5b7fc6' -rotate 180 \
  -fill '#fff1c4' -draw 'circle 176,118 176,136' \
  -fill '#6b6f92' -draw 'polygon 0,170 40,120 72,146 110,96 150,150 186,128 256,176 256,256 0,256' \
  -fill '#4a4f70' -draw 'polygon 0,186 50,150 92,176 140,140 200,178 256,160 256,256 0,256' \
  -fill '#37526e' -draw 'rectangle 0,196 256,256' \
  -fill '#f3cf8a80' -draw 'rectangle 160,200 192,203' -draw 'rectangle 166,210 186,212' \
  -fill '#26333f' -draw 'polygon 0,196 0,232 26,236 60,214 96,206 120,196' \
  -attenuate 0.35 +noise Gaussian -blur 0x0.6 \
  -quality 88 -strip "$out/pelmo.jpeg"

# Donation button: a rounded yellow pill reading "Donate".
convert -size 110x23 xc:white \
  -fill '#ffc439' -stroke '#d99a00' -strokewidth 1 -draw 'roundrectangle 1,1 108,21 10,10' \
  -stroke none -fill '#253b80' -font "$bold" -pointsize 13 -gravity center -annotate +0+0 'Donate' \
  -strip "$out/paypal.gif"

echo "resource pictures written to $out"
