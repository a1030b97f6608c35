# The direction of the layers: for each folder of the program, the folders
# below it that its library may see (its own besides). Nothing sees upward or
# sideways: what a lower folder needs of an upper one goes through an
# interface the lower one owns (core/Shell.h), and what two folders share
# lives below both (the cleaner of outside text in platform, not in the disc
# readers). The build stops at a declaration that goes against it
# (ambrelo_layer). The tests and the benchmarks are not held to it: they see
# what they drive.
set(AMBRELO_LAYERS_platform "")
set(AMBRELO_LAYERS_model platform)
set(AMBRELO_LAYERS_widgets platform)
set(AMBRELO_LAYERS_discinfo platform)
set(AMBRELO_LAYERS_core platform model widgets)
set(AMBRELO_LAYERS_editors platform model widgets discinfo core)
set(AMBRELO_LAYERS_tools platform model widgets core)
set(AMBRELO_LAYERS_printing platform model widgets core)
set(AMBRELO_LAYERS_records platform model widgets core editors)
set(AMBRELO_LAYERS_app platform model widgets core editors tools printing records)
# The launcher is its own program: it shares only these with Ambrelo.
set(AMBRELO_LAYERS_launcher platform model widgets)

# The folder whose library target is (ambrelo_<folder>, lanceva_lib for the
# launcher), or nothing for another target.
function(ambrelo_layer_folder out target)
  set(folder "")
  if(target STREQUAL "lanceva_lib")
    set(folder launcher)
  elseif(target MATCHES "^ambrelo_(.+)$")
    if(DEFINED AMBRELO_LAYERS_${CMAKE_MATCH_1})
      set(folder ${CMAKE_MATCH_1})
    endif()
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

# The folders of sees that the library of folder may not see, in out.
function(ambrelo_layers_against out folder)
  set(against ${ARGN})
  if(against)
    list(REMOVE_ITEM against ${folder} ${AMBRELO_LAYERS_${folder}})
  endif()
  set(${out} "${against}" PARENT_SCOPE)
endfunction()
