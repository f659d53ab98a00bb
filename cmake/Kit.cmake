# The distribution kit: what an application developer needs to call our
# DLLs. Made from what the build defines, never from a hand-kept list:
# every DLL added with amb_add_dll is in it, with its .def file and its
# public headers:
#   - <folder>/<name>.h and <folder>/include/*.h of the DLL's folder,
#   - the files named by the DLL target's AMB_PUBLIC_HEADERS property
#     (amblib: every <part>/amb*.h).
# The libraries of the product folders go to the kit's root; the platform
# stand-ins (platform/*) to its reference-host folder; test DLLs stay out.
#
# The manifest (build/kit/manifest.txt), one DLL a line:
#   product|reference  name  def  header;header...
# scripts/makekit turns it into the kit; the test kit_exports checks it.
set(AMB_PRODUCT_DIRS amblib gridwin outkit dbcaps trxshare)
get_property(dlls GLOBAL PROPERTY AMB_KIT_DLLS)
set(manifest "")
foreach(entry ${dlls})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 def)
  list(GET parts 2 dir)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
  string(REGEX REPLACE "/.*" "" top "${rel}")
  if(top IN_LIST AMB_PRODUCT_DIRS)
    set(kind product)
  elseif(top STREQUAL "platform")
    set(kind reference)
  else()
    continue()
  endif()
  file(GLOB headers ${dir}/${name}.h ${dir}/include/*.h)
  get_target_property(extra ${name} AMB_PUBLIC_HEADERS)
  if(extra)
    list(APPEND headers ${extra})
  endif()
  list(REMOVE_DUPLICATES headers)
  string(APPEND manifest "${kind}\t${name}\t${def}\t${headers}\n")
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/kit/manifest.txt "${manifest}")

# `cmake --build build --target kit` makes build/kit/dist from the built
# binaries (and the demo's screenshots, when out/ has them).
add_custom_target(kit
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/makekit ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/kit/dist
  VERBATIM)
add_dependencies(kit ${AMB_PRODUCT_DIRS} trxserver)
