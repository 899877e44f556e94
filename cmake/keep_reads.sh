#!/bin/sh
# Compiler launcher of the product's targets: runs one compile and keeps the
# compiler's own list of the files it read for that object (the dependency
# file named by -MF, which the build tool reads and may delete) beside the
# object as OBJECT.reads, headed by the folder the compile ran in, since the
# list may hold paths relative to it. check_reads.cmake judges the lists
# against the layer rules after the build.
object=
depfile=
previous=
for argument do
  case $previous in
    -o) object=$argument ;;
    -MF) depfile=$argument ;;
  esac
  previous=$argument
done
# A list from an earlier compile never stands for this one.
[ -z "$object" ] || rm -f "$object.reads"
"$@" || exit
if [ -n "$object" ] && [ -n "$depfile" ]; then
  { pwd && cat "$depfile"; } >"$object.reads.part" && mv "$object.reads.part" "$object.reads"
fi
